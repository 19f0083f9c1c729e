// The trace's view of the runner's flight: the score and the runner coins as they change, the
// crash, the new high score a run ends with and the picture taken of the crash.

#include "Trace.h"

#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"
#include "_Vantrel/Scripts/Runner/PlayerController.h"
#include "_Vantrel/Scripts/Runner/ScoreManager.h"
#include "_Vantrel/Scripts/Runner/ScreenshotSharer.h"

#include "engine/GameObject.h"

namespace app {

void Trace::WatchRunner() {
    using _Vantrel::GameState;
    using _Vantrel::ScoreManager;
    m_Subscriptions.push_back(ScoreManager::ScoreUpdated.Subscribe(
        [this](int score) { Line("runner score {}", score); }));
    m_Subscriptions.push_back(_Vantrel::CoinManager::CoinsUpdated.Subscribe(
        [this](int coins) { Line("runner coins {}", coins); }));
    m_Subscriptions.push_back(_Vantrel::PlayerController::PlayerDied.Subscribe([this] {
        const auto* hub = _Vantrel::GameManager::Instance();
        const auto* craft = hub ? hub->playerController.get() : nullptr;
        if (craft)
            Line("runner craft {} crashed at z {:.1f}", craft->gameObject().name(),
                 craft->transform().position().z);
        else
            Line("runner craft crashed");
    }));
    m_Subscriptions.push_back(
        _Vantrel::GameManager::GameStateChanged.Subscribe([this](GameState state, GameState) {
            const ScoreManager* store = ScoreManager::Instance();
            if (state == GameState::GameOver && store && store->HasNewHighScore())
                Line("runner new high score {}", store->HighScore());
        }));
    m_Subscriptions.push_back(_Vantrel::ScreenshotSharer::screenshotCaptured.Subscribe(
        [this](const engine::Texture2D& picture) {
            Line("picture of the crash taken: {} x {} RGB", picture.width(), picture.height());
        }));
}

void Trace::CheckRunner() {
    const auto* hub = _Vantrel::GameManager::Instance();
    _Vantrel::PlayerController* craft = hub ? hub->playerController.get() : nullptr;
    if (craft != m_Craft.get()) {
        m_Craft = craft;
        m_SpeedItems = craft ? craft->countItemSpeedUpTo : 0;
    }
    // Speed items announce nothing; the craft counts them.
    if (craft && craft->countItemSpeedUpTo > m_SpeedItems) {
        m_SpeedItems = craft->countItemSpeedUpTo;
        Line("runner speed item collected ({} so far)", m_SpeedItems);
    }
}

}  // namespace app
