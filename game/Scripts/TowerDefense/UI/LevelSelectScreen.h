#pragma once
// The mission level list: one tile per level of the registry, built when the page first
// starts. The first level is always playable; a later one only when the level before it was
// finished with two stars or more. The tiles are linked left and right in level order, the
// first one back to the page's back button and the back button on to it.

#include "Scripts/Core/Game/LevelList.h"
#include "Scripts/Core/UI/SimpleMainMenuPage.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Media.h"

#include <string>
#include <vector>

namespace TowerDefense::UI {

class LevelSelectButton;

/// A scroll helper of the level list; its pointer-following scrolling is switched off.
class MouseScroll : public engine::Component {
public:
    bool clampScroll = true;
    float scrollXBuffer = 0;
    float scrollYBuffer = 0;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::RectTransform> m_ScrollRectTransform;

    void Start() override { m_OverrideScrolling = false; }
    void Update() override;
    void SetHasRightBuffer(bool rightBuffer) { m_HasRightBuffer = rightBuffer; }
    /// Scrolls so that the tile is in view.
    void SelectChild(LevelSelectButton& levelSelectButton);

private:
    bool m_OverrideScrolling = false;
    bool m_HasRightBuffer = false;
};

/// A tile of the level list: a playable level (title, description, stars earned) or a lock.
class LevelSelectButton : public engine::Component {
public:
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Text> titleDisplay;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Sprite> starAchieved;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<MouseScroll> m_MouseScroll;
    const Core::Game::LevelItem* m_Item = nullptr;

    void Initialize(const Core::Game::LevelItem* item, MouseScroll* mouseScroll);
    void LazyLoad();
    void HasPlayedState();
    /// Bound to the tile's button: opens the tile's level.
    void ButtonClicked() { ChangeScenes(); }
    void ChangeScenes();
    void OnDestroy() override;
};

class LevelSelectScreen : public Core::UI::SimpleMainMenuPage {
public:
    engine::Ref<engine::Prefab> selectionTemplate;
    engine::Ref<engine::Prefab> lockTemplate;
    engine::Ref<engine::LayoutGroup> layout;
    engine::Ref<engine::GameObject> rightBuffer;
    engine::Ref<engine::Selectable> backButton;
    engine::Ref<MouseScroll> mouseScroll;
    engine::Ref<engine::Animation> cameraAnimator;
    std::string enterCameraAnim;
    std::string exitCameraAnim;

    void Start() override { BuildTiles(); }
    void Hide() override;
    /// Shows the page with its first tile selected.
    void Show() override;

    LevelSelectButton* CreateButton(const Core::Game::LevelItem& item);
    LevelSelectButton* CreateLockButton(const Core::Game::LevelItem& item);
    /// Sets the left and right links; the mode and the up and down links stay.
    static void SetUpNavigation(engine::Selectable* selectable, engine::Selectable* left,
                                engine::Selectable* right);

    /// The tiles' buttons in level order.
    const std::vector<engine::Ref<engine::Button>>& buttons() const { return m_Buttons; }

protected:
    virtual void BuildTiles();

private:
    const Core::Game::LevelList* m_LevelList = nullptr;
    std::vector<engine::Ref<engine::Button>> m_Buttons;
};

}  // namespace TowerDefense::UI
