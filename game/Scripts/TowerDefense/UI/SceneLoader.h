#pragma once
// Small scene components of the front end: load a scene on a button, quit, open a web address.

#include "engine/core/Component.h"
#include "engine/ui/Controls.h"

#include <string>

namespace TowerDefense::UI {

class SceneLoader : public engine::Component {
public:
    std::string sceneToLoadName = "LevelSelect";

    void LoadScene();
    void RestartCurrentScene();
};

/// Quits the app on a click. In a running app it hides itself as soon as it is created.
class ExitButton : public engine::Button {
public:
    void Awake() override;
    void OnPointerClick() override;
};

class UrlOpen : public engine::Component {
public:
    void OpenUrl(const std::string& url);
};

}  // namespace TowerDefense::UI
