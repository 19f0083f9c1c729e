#pragma once
// Keeps a picture of the screen taken when the runner's craft crashes. Long-lived: the first
// holder stays and is kept across scene loads; a later one goes at the end of its frame.

#include "Scripts/Core/Utilities/Singleton.h"
#include "engine/core/Event.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace _Vantrel {

enum class GameState;

class ScreenshotSharer : public Core::Utilities::PersistentSingleton<ScreenshotSharer> {
public:
    enum class SharedImageType { PNG = 0, GIF = 1, Both = 2 };

    static ScreenshotSharer* Instance() { return instance(); }
    /// Raised when a capture lands in CapturedScreenshot.
    static inline engine::Event<const engine::Texture2D&> screenshotCaptured;

    bool disableSharing = false;
    SharedImageType sharedImageFormat = SharedImageType::Both;
    std::string shareMessage = "Awesome! I've just scored [score] in [AppName]! [#AppName]";
    std::string pngFilename = "screenshot";

    /// The last capture (RGB, the screen's size), or nullptr before the first.
    const engine::Texture2D* CapturedScreenshot() const { return m_Captured.get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(GameState newState, GameState oldState);
    void PlayerController_PlayerDied();
    engine::Routine CRCaptureScreenshot();

    std::unique_ptr<engine::Texture2D> m_Captured;
    /// The target of a capture under way.
    engine::RenderTexture* m_Target = nullptr;
    engine::Ref<engine::Camera> m_Camera;
    bool m_Capturing = false;
    engine::Subscription m_StateChanged;
    engine::Subscription m_PlayerDied;
};

/// Holds the leaderboard's settings; no leaderboard service is part of the game.
class ScoreReporter : public Core::Utilities::PersistentSingleton<ScoreReporter> {
public:
    static ScoreReporter* Instance() { return instance(); }

    bool disable = false;
    std::string leaderboardName = "Score";

    void OnEnable() override;
    void OnDisable() override;
    void ReportScore(int /*score*/) {}
    void ShowLeaderboardUI() {}

private:
    void OnGameStateChanged(GameState newState, GameState oldState);

    engine::Subscription m_StateChanged;
};

/// The texts of the exit question the back button asks.
class AndroidBackButtonHandler : public engine::Component {
public:
    std::string title = "Exit Game";
    std::string message = "Are you sure you want to exit?";
    std::string yesButton = "Yes";
    std::string noButton = "No";
};

struct ScoreAchievement {
    std::string achievementName;
    int scoreToUnlock = 0;
};

/// The score achievements, as scene data gives them.
class AchievementUnlocker : public engine::Component {
public:
    bool disable = false;
    std::vector<ScoreAchievement> achievements;
};

}  // namespace _Vantrel
