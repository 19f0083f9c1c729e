#pragma once
// A second roster: steps through selectable objects, each shown through a material changer in
// its own material, unlocks one for coins, upgrades its four stats for gems at a price that
// doubles, and stores the chosen index under a key scene data names.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/packages/animal/Appearance.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <string>
#include <vector>

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

/// The four stats of a selectable object and their upgrade price. Changed in memory only: the
/// asset is back at its scene-data values when the app starts again.
class ObjectUpgrades : public engine::Asset {
public:
    float TopSpeed = 2;
    float Acceleration = 1;
    float Braking = 3;
    float Durability = 4;
    /// Gems for the next upgrade.
    int UpgradePrice = 100;
    /// Set once any stat equals 10; never cleared.
    bool FullyUpgraded = false;

    /// Takes each stat from the float preference of its name when there is one (the keys are
    /// shared by every asset), then marks the asset full when a stat is exactly 10.
    void InitalizedStats();
    /// One upgrade unless full: the price doubles and every stat grows by 1.
    void OnUpgrade();
};

struct ObjectToSelect {
    engine::Ref<engine::Material> material;
    /// Switched on when the selector starts, if this is the stored choice.
    engine::Ref<engine::GameObject> ObjectToSelectInGame;
    /// In coins.
    int ObjectUnlockPrice = 0;
    engine::Ref<ObjectUpgrades> UpgradeScriptableObject;
};

class ObjectSelector : public engine::Component {
public:
    std::vector<ObjectToSelect> Object;
    engine::Ref<engine::GameObject> UnlockPlayerBtn;
    engine::Ref<engine::GameObject> PlayBtn;
    engine::Ref<engine::GameObject> UpgradeBtn;
    engine::Ref<engine::Slider> TopSpeed;
    engine::Ref<engine::Slider> Acceleration;
    engine::Ref<engine::Slider> Braking;
    engine::Ref<engine::Slider> Durability;
    engine::Ref<engine::Text> UnlockPlayerText;
    engine::Ref<engine::Text> UpgradePriceText;
    /// The preference key of the choice; unlocks are kept under "Locked" + this + the index.
    std::string ObjectName;
    /// Raised after an unlock.
    engine::EventList<> OnObjectUnlock;
    engine::Ref<engine::animal::MaterialChanger> mc;
    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;

    void Start() override;

    // Bound to the page's buttons.
    void ShowNextObject();
    void ShowPreviousObject();
    void UnlockPlayer();
    void SelectPlayerToPlay();
    /// Upgrades the entry on display, then logs whether it is fully upgraded.
    void UpGradeObject();

private:
    /// The entry on display, or nullptr (logged) without entries.
    ObjectToSelect* Current();
    void Refresh();
    void Step(int by);
    void Upgrade();
    std::string LockKey(int index) const;

    int i = 0;
};
