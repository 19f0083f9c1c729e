/*
 * Thin handlers that pass button actions on to the engine's scene loading, quitting and URL
 * opening.
 */
#include "Scripts/TowerDefense/UI/SceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace TowerDefense::UI {

void SceneLoader::LoadScene() {
    engine::SceneManager::LoadScene(sceneToLoadName);
}

void SceneLoader::RestartCurrentScene() {
    // The name is looked up at the call, so this restarts whichever scene is active then, whatever
    // sceneToLoadName holds.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void ExitButton::Awake() {
    Button::Awake();
    if (engine::Application::isPlaying())
        gameObject().SetActive(false);
}

void ExitButton::OnPointerClick() {
    engine::Application::Quit();
}

void UrlOpen::OpenUrl(const std::string& url) {
    engine::Application::OpenURL(url);
}

}  // namespace TowerDefense::UI
