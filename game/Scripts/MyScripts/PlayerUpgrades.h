#pragma once
// The roster page of the main menu: steps through the playable animals one at a time, unlocks
// one for coins or gems, raises its health, stamina, attack and regeneration rate for coins at
// prices that double, and stores the one chosen to play. Unlocks and prices live in the
// preference store; the ability values live in shared variables the play scenes read.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/packages/animal/Variables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"

#include <string>
#include <vector>

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

/// One animal of the roster, in roster order.
struct PlayerCharacters {
    /// The animal's model on the page, shown while it is on display.
    engine::Ref<engine::GameObject> body;
    std::string PlayerNames;
    std::string PlayerDes;
    /// In gems or coins, as `isUnlockByGems` says.
    int playerUnlockPrice = 0;
    engine::Ref<engine::animal::FloatVar> playerHealth;
    engine::Ref<engine::animal::FloatVar> playerStamina;
    engine::Ref<engine::animal::FloatVar> playerAttack;
    engine::Ref<engine::animal::FloatVar> playerRegenrateRate;
    bool isUnlockByGems = false;
};

class PlayerUpgrades : public engine::Component {
public:
    std::vector<PlayerCharacters> Character;
    /// The upgrade panel, scaled open and shut; scene data starts it shut (scale 0).
    engine::Ref<engine::RectTransform> UpgradeMenu;
    engine::Ref<engine::GameObject> UnlockPlayerBtn;
    engine::Ref<engine::GameObject> PlayBtn;
    engine::Ref<engine::Text> ShopRegenerateRatePriceText;
    engine::Ref<engine::Text> ShopAttackPriceText;
    engine::Ref<engine::Text> ShopStaminaPriceText;
    engine::Ref<engine::Text> ShopHealthPriceText;
    engine::Ref<engine::Text> nameField;
    engine::Ref<engine::Text> desField;
    engine::Ref<engine::Text> priceField;
    /// What the page's sliders show: the abilities of the animal on display.
    engine::Ref<engine::animal::FloatVar> HealthSlider;
    engine::Ref<engine::animal::FloatVar> StaminaSlider;
    engine::Ref<engine::animal::FloatVar> AttackSlider;
    engine::Ref<engine::animal::FloatVar> RegenerateRateSlider;
    /// Raised after every unlock or upgrade that went through.
    engine::EventList<> UpdateCurrency;
    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;

    void Start() override;

    // Bound to the page's buttons.
    void NextPlayer();
    void PreviousPlayer();
    void UpgradeHealth();
    void UpgradeStamina();
    void UpgradeAttack();
    void UpgradeRegenerateRate();
    /// Does nothing: what a regeneration-time upgrade should do is not settled.
    void UpgradeRegenerateTime() {}
    void UnlockPlayer();
    void SelectPlayerToPlay();
    void InfoButtonClicked();
    void ToggleUpgradeMenu();
    /// Shows the model of the animal after `index` (the first after the last); hides nothing.
    void UpgradeBody(int index);

    /// Raises `ability` by `UpgradeValue` for the coins stored under the key `price`, then
    /// doubles that price. A value above `max` is fully upgraded: a value equal to it still
    /// takes one more step.
    void UpgradeAbility(const std::string& price, int max, engine::animal::FloatVar& ability,
                        float UpgradeValue);
    /// Shows the animal on display: prices, abilities, name, description, and the unlock or
    /// the play button.
    void Initialize();

private:
    /// The animal on display, or nullptr (logged) for an empty roster.
    PlayerCharacters* Current();
    void ShowBody(int index, bool shown);
    void Step(int by);
    void ShowNotEnoughCoins();

    int i = 0;
    bool upgradeActive = false;
};
