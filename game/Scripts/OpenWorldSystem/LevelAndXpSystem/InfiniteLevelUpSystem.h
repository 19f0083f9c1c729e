#pragma once
// The open world's experience: actions earn it, enough of it raises the level, and each level
// gained reshapes the animal through its bone preset. Level and experience live in a shared
// asset and in the preferences ("CurrentLevel", "CurrentXP").

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/packages/animal/Appearance.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <vector>

/// The level, from 1, and the experience gathered within it (never negative).
class XpAndCurrentLevel : public engine::Asset {
public:
    int currentLevel = 1;
    int currentXP() const { return _currentXP; }
    void set_currentXP(int value) { _currentXP = value < 0 ? 0 : value; }

private:
    int _currentXP = 0;
};

class InfiniteLevelUpSystem : public engine::Component {
public:
    static constexpr const char* kLevelKey = "CurrentLevel";
    static constexpr const char* kXPKey = "CurrentXP";

    engine::Ref<XpAndCurrentLevel> xpAndCurrentLevel;
    /// Entry k is the experience of level k + 1; running totals once the component starts.
    std::vector<int> baseXPRequired;
    /// The animal's shape per level, indexed by the level itself (entry 0 is never used).
    std::vector<engine::Ref<engine::animal::BonePreset>> BonePreset;
    engine::Ref<engine::GameObject> wolfTransform;
    float xpIncreaseFactor = 1.2f;
    engine::Ref<engine::Slider> xpSlider;
    engine::Ref<engine::Text> xpText;

    /// Raised once for every level gained, only when it has listeners.
    static inline engine::Event<> LevelUpActionEvent;

    void AddXP(int xpAmount);
    void SaveData();
    void LoadData();
    /// Forgets the stored level and experience; the asset keeps its values.
    void ResetData();

    /// The experience the current level asks for; 0 past the table.
    int GetRequiredXP() const;
    /// The highest level the animal can reach: the last with a requirement and a bone preset,
    /// never below 1.
    int highestLevel() const;

    void Awake() override;
    void Start() override;

private:
    int RequiredXP(int level) const;
    void LevelUp();
    void UpdateUI();
    void BlendBones();
};
