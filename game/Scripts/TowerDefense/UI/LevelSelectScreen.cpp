/*
 * Builds the row of level tiles, open or locked by the stars earned on the level before, and
 * starts the chosen level through the main menu's loading page. BuildTiles creates the tiles and
 * links them for the keyboard, and it has to fill m_Buttons before Show can select the first. An
 * open tile takes its texts and stars from its level item and the save. MouseScroll turns the
 * pointer's place, or a tile's place in the row, into a scroll position.
 */
#include "Scripts/TowerDefense/UI/LevelSelectScreen.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "Scripts/TowerDefense/UI/LoadingMenu.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

#include <algorithm>

namespace TowerDefense::UI {

using TowerDefense::Game::GameManager;

// ---------------------------------------------------------------------------------------------
// The page

void LevelSelectScreen::Show() {
    SimpleMainMenuPage::Show();
    // The keyboard starts on the first tile, so the arrow keys and Return work at once.
    if (!m_Buttons.empty() && m_Buttons.front())
        m_Buttons.front()->Select();
    if (cameraAnimator && !enterCameraAnim.empty())
        cameraAnimator->Play(enterCameraAnim);
}

void LevelSelectScreen::Hide() {
    SimpleMainMenuPage::Hide();
    if (cameraAnimator && !exitCameraAnim.empty())
        cameraAnimator->Play(exitCameraAnim);
}

LevelSelectButton* LevelSelectScreen::CreateButton(const Core::Game::LevelItem& item) {
    auto* tile = engine::Instantiate(*selectionTemplate).GetComponent<LevelSelectButton>();
    // The tile keeps this pointer and reads it again when pressed, so the level list has to
    // outlive the tiles.
    if (tile)
        tile->Initialize(&item, nullptr);
    return tile;
}

LevelSelectButton* LevelSelectScreen::CreateLockButton(const Core::Game::LevelItem&) {
    if (!lockTemplate) {
        engine::Log::Error("[UI] The level list has no lock tile template");
        return nullptr;
    }
    // Initialize is not called here, so a lock tile keeps its template's look and has no level
    // item.
    return engine::Instantiate(*lockTemplate).GetComponent<LevelSelectButton>();
}

void LevelSelectScreen::SetUpNavigation(engine::Selectable* selectable, engine::Selectable* left,
                                        engine::Selectable* right) {
    if (!selectable)
        return;
    // Changes a copy and writes it back, so the other navigation settings survive. A null
    // neighbour clears the link on that side.
    engine::Navigation navigation = selectable->navigation();
    navigation.selectOnLeft = left;
    navigation.selectOnRight = right;
    selectable->set_navigation(navigation);
}

void LevelSelectScreen::BuildTiles() {
    GameManager* save = GameManager::instance();
    if (!save)
        return;
    // Tiles are appended without clearing the row or m_Buttons, so this is to run once per screen.
    m_LevelList = save->levelList.get();
    if (!layout || !selectionTemplate || !m_LevelList)
        return;

    for (int i = 0; i < m_LevelList->Count(); ++i) {
        const Core::Game::LevelItem& item = (*m_LevelList)[i];
        // The first level is open, and each later one needs two stars on the level before. With 3,
        // 1 and 0 stars on levels 0 to 2, level 1 is open and levels 2 and 3 are locked. Testing i
        // == 0 first also keeps the index from reaching -1.
        const bool playable = i == 0 || save->GetStarsForLevel((*m_LevelList)[i - 1].id) >= 2;
        LevelSelectButton* tile = playable ? CreateButton(item) : CreateLockButton(item);
        if (!tile)
            continue;
        // Passing false keeps the tile's local placement rather than its world one; the scale is
        // then set to one whatever the template had.
        tile->transform().SetParent(&layout->transform(), false);
        tile->transform().set_localScale(engine::Vector3::one());
        auto* button = tile->GetComponent<engine::Button>();
        if (!button)
            engine::Log::Error(
                fmt::format("[UI] Level tile '{}' has no button", tile->gameObject().name()));
        // A tile without a button still takes a slot, so entries can be empty; Show and
        // SetUpNavigation test for that.
        m_Buttons.emplace_back(button);
    }
    // The tiles were added after the buffer, so it is moved behind them to close the row.
    if (rightBuffer)
        rightBuffer->transform().SetAsLastSibling();

    // Left and right links along the row; the first tile leads back to the back button.
    const std::size_t count = m_Buttons.size();
    // With three tiles the links are back button and 1 for tile 0, 0 and 2 for tile 1, and 1 and
    // nothing for tile 2.
    for (std::size_t k = 0; k < count; ++k) {
        engine::Selectable* left = k == 0 ? backButton.get() : m_Buttons[k - 1].get();
        engine::Selectable* right = k + 1 < count ? m_Buttons[k + 1].get() : nullptr;
        SetUpNavigation(m_Buttons[k].get(), left, right);
    }
    // And the back button leads right to the first tile, so the keyboard can come back.
    if (backButton && count > 0)
        SetUpNavigation(backButton.get(), backButton->navigation().selectOnLeft.get(),
                        m_Buttons.front().get());
}

// ---------------------------------------------------------------------------------------------
// A tile

void LevelSelectButton::Initialize(const Core::Game::LevelItem* item, MouseScroll* mouseScroll) {
    LazyLoad();
    // Without a title label the tile stays blank: the item is not stored, so pressing it opens
    // nothing.
    if (!titleDisplay)
        return;
    // Stored before HasPlayedState, which reads the level's id from it.
    m_Item = item;
    titleDisplay->set_text(item->name);
    if (description)
        description->set_text(item->description);
    HasPlayedState();
    m_MouseScroll = mouseScroll;
}

void LevelSelectButton::LazyLoad() {
    if (!m_Button)
        m_Button = GetComponent<engine::Button>();
}

void LevelSelectButton::HasPlayedState() {
    GameManager* save = GameManager::instance();
    if (!save || !m_Item)
        return;
    // A negative count is raised to 0 before the cast, since -1 would become a huge unsigned
    // number. With three images, 5 earned stars show 3 and -1 shows none. The remaining images
    // keep the sprite they had.
    const int earned = save->GetStarsForLevel(m_Item->id);
    // A tile shows at most as many stars as it has images for.
    const std::size_t shown = std::min(stars.size(), static_cast<std::size_t>(std::max(earned, 0)));
    for (std::size_t i = 0; i < shown; ++i) {
        if (stars[i])
            stars[i]->sprite = starAchieved;
    }
}

void LevelSelectButton::ChangeScenes() {
    if (!m_Item)
        return;  // a lock tile, or one left blank: nothing to open
    if (auto* menu = HUD::TowerDefenseMainMenu::FindOnRoot(*this))
        menu->loadingMenu->Load(m_Item->sceneName);
}

void LevelSelectButton::OnDestroy() {
    if (m_Button)
        m_Button->onClick.RemoveAllListeners();
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void MouseScroll::Update() {
    if (!m_OverrideScrolling || !m_ScrollRect || !m_ScrollRectTransform)
        return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // A pointer outside the rectangle leaves the scroll position alone.
    if (!m_ScrollRectTransform->ContainsScreenPoint(pointer))
        return;
    const engine::Vector2 size = m_ScrollRectTransform->size;
    const engine::Vector2 pivot = m_ScrollRectTransform->pivot;
    // The buffers are fractions of the rectangle: 0.1 on a width of 1000 gives 100.
    const engine::Vector2 buffer{scrollXBuffer * size.x, scrollYBuffer * size.y};
    const engine::Vector2 local = m_ScrollRectTransform->ScreenPointToLocal(pointer);
    engine::Vector2 position{(local.x + (size.x - buffer.x) * pivot.x) / (size.x - 2 * buffer.x),
                             (local.y + (size.y - buffer.y) * pivot.y) / (size.y - 2 * buffer.y)};
    // With clamping, 1.2 becomes 1 and -0.1 becomes 0; without it such values are passed on
    // unchanged.
    if (clampScroll) {
        position.x = std::clamp(position.x, 0.0f, 1.0f);
        position.y = std::clamp(position.y, 0.0f, 1.0f);
    }
    m_ScrollRect->normalizedPosition = position;
}

void MouseScroll::SelectChild(LevelSelectButton& levelSelectButton) {
    engine::Transform* parent = levelSelectButton.transform().parent();
    if (!parent || !m_ScrollRect)
        return;
    // The buffer at the end of the row is not a tile, so it is left out of the count.
    const int count = parent->childCount() - (m_HasRightBuffer ? 1 : 0);
    // A single tile has nowhere to scroll to, and count - 1 would divide by zero.
    if (count <= 1)
        return;
    // Spreads the tiles evenly from 0 to 1: of five, index 2 gives 2 / 4 = 0.5 and index 4 gives
    // 1. The casts keep the division from being cut to a whole number.
    m_ScrollRect->normalizedPosition = {
        static_cast<float>(levelSelectButton.transform().GetSiblingIndex()) /
            static_cast<float>(count - 1),
        0};
}

}  // namespace TowerDefense::UI
