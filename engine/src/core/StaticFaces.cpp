// The static faces game code calls, on the current engine.
#include "core/EngineInternal.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace engine {

// The current engine is looked up afresh on each call and nothing is cached, so a call acts on
// whichever engine is current at that moment.
GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    return Engine::Current().Instantiate(prefab, parent);
}
GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Engine::Current().Instantiate(prefab, position, rotation, parent);
}
void Destroy(GameObject& object) {
    Engine::Current().Destroy(object);
}
void Destroy(Component& component) {
    Engine::Current().Destroy(component);
}
void DestroyImmediate(GameObject& object) {
    Engine::Current().DestroyImmediate(object);
}
void DestroyImmediate(Component& component) {
    Engine::Current().DestroyImmediate(component);
}
void DontDestroyOnLoad(GameObject& object) {
    Engine::Current().DontDestroyOnLoad(object);
}

void SceneManager::LoadScene(const std::string& name) {
    Engine::Current().LoadScene(name);
}
// The caller shares ownership of the operation, so the handle stays valid for as long as it is
// kept.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().LoadSceneAsync(name);
}
Scene& SceneManager::GetActiveScene() {
    return Engine::Current().activeScene();
}

float Time::deltaTime() {
    return Engine::Current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::Current().unscaledDeltaTime();
}
float Time::timeScale() {
    return Engine::Current().timeScale();
}
void Time::set_timeScale(float scale) {
    Engine::Current().set_timeScale(scale);
}
float Time::time() {
    // A float near 100000 seconds moves in steps of 1/128 second, so the difference between two
    // late readings is coarse; use deltaTime for the length of a frame.
    return static_cast<float>(Engine::Current().time());
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().realtimeSinceStartup());
}
int Time::frameCount() {
    return Engine::Current().frameCount();
}
float Time::fixedDeltaTime() {
    // A compile-time or static constant of the engine class, so unlike the other getters here it
    // needs no current engine and ignores timeScale.
    return Engine::kFixedDeltaTime;
}

std::string Application::persistentDataPath() {
    return Engine::Current().persistentDataPath().string();
}
std::string SystemInfo::deviceUniqueIdentifier() {
    return Engine::Current().deviceUniqueIdentifier();
}
int Screen::sleepTimeout() {
    return Engine::Current().sleepTimeout();
}
void Screen::set_sleepTimeout(int timeout) {
    Engine::Current().set_sleepTimeout(timeout);
}
int Screen::width() {
    return Engine::Current().screenWidth();
}
int Screen::height() {
    return Engine::Current().screenHeight();
}
void Screen::SetResolution(int width, int height) {
    Engine::Current().SetScreenSize(width, height);
}

int Application::targetFrameRate() {
    return Engine::Current().targetFrameRate();
}
void Application::set_targetFrameRate(int fps) {
    Engine::Current().set_targetFrameRate(fps);
}

// Reseeds the generator that Range, value and insideUnitSphere draw from. They share one sequence,
// so an extra draw by one caller shifts the numbers that later callers get.
void Random::InitState(std::uint32_t seed) {
    Engine::Current().random().InitState(seed);
}
int Random::Range(int min, int maxExclusive) {
    return Engine::Current().random().Range(min, maxExclusive);
}
// The argument types choose the overload: Range(0, 1) draws an int and Range(0.0f, 1.0f) a float,
// while a mixed call such as Range(0, 1.0f) is ambiguous and does not compile.
float Random::Range(float min, float max) {
    return Engine::Current().random().Range(min, max);
}
float Random::value() {
    return Engine::Current().random().value();
}
Vector3 Random::insideUnitSphere() {
    return Engine::Current().random().insideUnitSphere();
}

}  // namespace engine
