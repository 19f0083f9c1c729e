#pragma once
// The game's own scenes, walked as a player walks them: frames until a scene comes, the buttons
// a player could click, and the menu's current page.

#include "Scenes.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "support/EngineTest.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"

#include <string>

namespace scenetests {

class GameSceneTest : public testsupport::EngineTest {
protected:
    GameSceneTest() { scenes::RegisterAll(engine); }

    /// Runs frames until `scene` is the active one; false when it does not come within `limit`.
    bool RunUntilScene(const std::string& scene, int limit = 200) {
        for (int frame = 0; frame < limit; ++frame) {
            if (engine.activeScene().name() == scene)
                return true;
            Frames(1);
        }
        return engine.activeScene().name() == scene;
    }

    /// The button of that name a player can click now, or nullptr.
    engine::Button* Clickable(const std::string& name) {
        engine::Button* found = nullptr;
        engine.ForEachObject([&](engine::GameObject& object) {
            if (found || !object.alive() || object.name() != name)
                return;
            if (auto* button = object.GetComponent<engine::Button>();
                button && engine::IsInteractive(*button))
                found = button;
        });
        return found;
    }

    void Click(const std::string& name) {
        engine::Button* button = Clickable(name);
        ASSERT_NE(button, nullptr) << "no clickable button '" << name << "'";
        button->OnPointerClick();
    }

    TowerDefense::UI::HUD::TowerDefenseMainMenu& Menu() {
        auto* menu = engine::FindObjectOfType<TowerDefense::UI::HUD::TowerDefenseMainMenu>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    std::string CurrentPage() {
        return dynamic_cast<engine::Component&>(*Menu().currentPage()).gameObject().name();
    }
};

}  // namespace scenetests
