#pragma once
// The loading page: loads a level's scene in the background, shows the progress in percent
// and lets the new scene take over at 90 %.

#include "Scripts/Core/UI/SimpleMainMenuPage.h"

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

namespace TowerDefense::UI {

class LoadingMenu : public Core::UI::SimpleMainMenuPage {
public:
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Text> gameTipsText;
    engine::Ref<engine::Button> loadLevelButton;
    std::vector<std::string> gameTips;
    std::shared_ptr<engine::AsyncOperation> progress;
    engine::Ref<HUD::TowerDefenseMainMenu> mainMenu;

    /// Shows this page and loads the scene behind it.
    void Load(const std::string& levelName);
    /// Lets the running load activate its scene now; nothing when no load runs.
    void ClickToLoadScene();
    /// Shows one tip, chosen at random.
    void Start() override;

private:
    engine::Routine LoadRoutine(std::string levelName);
};

}  // namespace TowerDefense::UI
