#include "MissionPause.h"

#include "SceneNames.h"
#include "Widgets.h"

#include "Scripts/TowerDefense/UI/PauseMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <string>

namespace scenes {
namespace {

using TowerDefense::UI::PauseMenu;

/// Runs its bound handlers in each frame the back key goes down: the pause menu on its own
/// leaves that key alone.
class BackKey : public engine::Component {
public:
    engine::EventList<> pressed;

    void Update() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
            pressed.Invoke();
    }
};

/// Shows each confirmation exactly while its button is armed, whatever changed the menu's state
/// (a button, the back key, the in-level interface), so closing the menu hides them.
class ArmedConfirmations : public engine::Component {
public:
    engine::Ref<PauseMenu> menu;
    engine::Ref<engine::Canvas> confirmRestart;
    engine::Ref<engine::Canvas> confirmLeave;

    void LateUpdate() override {
        if (!menu)
            return;
        if (confirmRestart)
            confirmRestart->set_enabled(menu->state() == PauseMenu::State::RestartPressed);
        if (confirmLeave)
            confirmLeave->set_enabled(menu->state() == PauseMenu::State::LevelSelectPressed);
    }
};

constexpr engine::Vector2 kButtonSize{320, 90};

/// A button under its own canvas, so it shows only while its button is armed; its click calls
/// `call` on the menu while the menu is there.
template <class F>
engine::Canvas& MakeConfirmation(engine::Transform& parent, const std::string& label,
                                 engine::Vector2 at, PauseMenu& menu, F call) {
    engine::Button& button = MakeButton(parent, label, menu, std::move(call));
    PlaceOnScreen(button.gameObject(), at, kButtonSize);
    auto& canvas = button.gameObject().AddComponent<engine::Canvas>();
    canvas.set_enabled(false);
    return canvas;
}

}  // namespace

PauseMenu& BuildPauseMenu(bool backKey) {
    engine::GameObject& root = engine::GameObject::Create("PauseMenu");
    auto& canvas = root.AddComponent<engine::Canvas>();
    auto& menu = root.AddComponent<PauseMenu>();
    menu.pauseMenuCanvas = canvas;
    menu.topPanel =
        engine::GameObject::Create("TopPanel", &root.transform()).AddComponent<engine::Image>();
    menu.topPanelDisabledColor = {0.5f, 0.5f, 0.5f, 1};
    menu.titleText = MakeText(root.transform(), "Title", "Paused");
    menu.descriptionText = MakeText(root.transform(), "Description", "");

    auto& confirmations = root.AddComponent<ArmedConfirmations>();
    confirmations.menu = menu;
    confirmations.confirmRestart = MakeConfirmation(
        root.transform(), "Restart Level", {1260, 540}, menu,
        [](PauseMenu& m) { m.OpenSceneByName(engine::SceneManager::GetActiveScene().name()); });
    confirmations.confirmLeave =
        MakeConfirmation(root.transform(), "Leave Level", {1260, 420}, menu,
                         [](PauseMenu& m) { m.OpenSceneByName(kMainMenuScene); });
    const auto place = [](engine::Button& button, engine::Vector2 at) {
        PlaceOnScreen(button.gameObject(), at, kButtonSize);
    };
    place(MakeButton(root.transform(), "Resume", menu, &PauseMenu::Unpause), {960, 660});
    place(MakeButton(root.transform(), "Restart", menu, &PauseMenu::RestartPressed), {960, 540});
    place(MakeButton(root.transform(), "Level Select", menu, &PauseMenu::LevelSelectPressed),
          {960, 420});
    if (backKey)
        root.AddComponent<BackKey>().pressed.AddListener(menu, &PauseMenu::Pause);
    return menu;
}

void BuildMissionPauseMenu() {
    BuildPauseMenu(true);
}

}  // namespace scenes
