/*
 * Turns the craft's death into a picture: the PlayerDied handler starts a coroutine that renders
 * the main camera into a temporary target, copies the pixels into m_Captured and raises
 * screenshotCaptured. The target is borrowed and is given back either by the coroutine's end or by
 * OnDisable, with m_Target telling which is due. ScoreReporter shares only the state-change event
 * with it.
 */
#include "_Vantrel/Scripts/Runner/ScreenshotSharer.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Runner/PlayerController.h"
#include "_Vantrel/Scripts/Services/PremiumFeaturesManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/rendering/Camera.h"

namespace _Vantrel {

void ScreenshotSharer::OnEnable() {
    m_StateChanged = GameManager::GameStateChanged.Subscribe(
        [this](GameState newState, GameState oldState) { OnGameStateChanged(newState, oldState); });
    m_PlayerDied =
        PlayerController::PlayerDied.Subscribe([this] { PlayerController_PlayerDied(); });
}

void ScreenshotSharer::OnDisable() {
    m_StateChanged = {};
    m_PlayerDied = {};
    // A capture cut short by this object going gives its target back.
    if (m_Target) {
        // The camera is reset only if it still draws into this target, so a target set by someone
        // else is left alone.
        if (engine::Camera* camera = m_Camera.get(); camera && camera->targetTexture == m_Target)
            camera->targetTexture = nullptr;
        engine::RenderTexture::ReleaseTemporary(m_Target);
        m_Target = nullptr;
    }
    // A coroutine cut short cannot clear this itself; left set, it would block every later
    // capture.
    m_Capturing = false;
}

void ScreenshotSharer::OnGameStateChanged(GameState, GameState) {}

void ScreenshotSharer::PlayerController_PlayerDied() {
    const PremiumFeaturesManager* premium = PremiumFeaturesManager::Instance();
    // One capture at a time: a second would find the first one's target.
    if (!premium || !premium->enablePremiumFeatures || disableSharing || m_Capturing)
        return;
    // With the format set to GIF alone, nothing is captured.
    if (sharedImageFormat == SharedImageType::PNG || sharedImageFormat == SharedImageType::Both)
        StartRoutine(CRCaptureScreenshot());
}

engine::Routine ScreenshotSharer::CRCaptureScreenshot() {
    m_Capturing = true;
    co_await engine::EndOfFrame{};
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    m_Camera = engine::Camera::main();
    if (!m_Camera) {
        engine::Log::Warning("No main camera to capture the screen with");
        m_Capturing = false;
        co_return;
    }
    engine::RenderTexture* target = engine::RenderTexture::GetTemporary(width, height, 24);
    m_Target = target;
    m_Camera->targetTexture = target;
    m_Camera->Render();
    co_await engine::NextFrame{};
    // The camera may have gone during the wait, for instance with its scene, so the reference is
    // tested again.
    if (m_Camera)
        m_Camera->targetTexture = nullptr;
    co_await engine::NextFrame{};

    // ReadPixels reads from the active target, so this must come before it, and the target is
    // deactivated again before its release.
    engine::RenderTexture::set_active(target);
    // One texture is reused for every capture, so a listener that keeps the reference will see the
    // next picture replace this one.
    if (!m_Captured) {
        m_Captured =
            std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
    }
    m_Captured->ReadPixels(0, 0, width, height, 0, 0);
    m_Captured->Apply();
    engine::RenderTexture::set_active(nullptr);
    engine::RenderTexture::ReleaseTemporary(target);
    // Cleared along with m_Capturing before the event, so a listener that disables this object
    // does not cause a second release.
    m_Target = nullptr;
    m_Capturing = false;
    screenshotCaptured.Raise(*m_Captured);
}

void ScoreReporter::OnEnable() {
    m_StateChanged = GameManager::GameStateChanged.Subscribe(
        [this](GameState newState, GameState oldState) { OnGameStateChanged(newState, oldState); });
}

void ScoreReporter::OnDisable() {
    m_StateChanged = {};
}

void ScoreReporter::OnGameStateChanged(GameState newState, GameState) {
    if (newState != GameState::GameOver || disable)
        return;
    // The saved coins would go to a leaderboard; there is none.
    if (auto* saves = TowerDefense::Game::GameManager::instance())
        static_cast<void>(saves->coinsCurrency());
}

}  // namespace _Vantrel
