// The trace's view of the runner's flight: the score and the runner coins as they change, the
// crash, the new high score a run ends with and the picture taken of the crash.

#include "TraceModule.h"

#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"
#include "_Vantrel/Scripts/Runner/PlayerController.h"
#include "_Vantrel/Scripts/Runner/ScoreManager.h"
#include "_Vantrel/Scripts/Runner/ScreenshotSharer.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace app {
namespace {

// Events the game raises are printed from handlers set up in the constructor, while the speed
// items are found by comparing a count at the end of each frame.
class RunnerTrace : public TraceModule {
public:
    explicit RunnerTrace(TraceSink& sink);

    void FrameEnded() override;

private:
    TraceSink& m_Sink;
    // The handlers capture this, so the subscriptions must not outlive the module.
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Ref<_Vantrel::PlayerController> m_Craft;
    // The count last seen on m_Craft, the baseline for the next comparison in FrameEnded.
    int m_SpeedItems = 0;
};

RunnerTrace::RunnerTrace(TraceSink& sink) : m_Sink(sink) {
    using _Vantrel::GameState;
    using _Vantrel::ScoreManager;
    m_Subscriptions.push_back(ScoreManager::ScoreUpdated.Subscribe(
        [this](int score) { m_Sink.Line("runner score {}", score); }));
    m_Subscriptions.push_back(_Vantrel::CoinManager::CoinsUpdated.Subscribe(
        [this](int coins) { m_Sink.Line("runner coins {}", coins); }));
    // The event carries no craft, so the handler looks it up through the hub; without a hub or a
    // craft the crash is still reported, just without name and position.
    m_Subscriptions.push_back(_Vantrel::PlayerController::PlayerDied.Subscribe([this] {
        const auto* hub = _Vantrel::GameManager::Instance();
        const auto* craft = hub ? hub->playerController.get() : nullptr;
        if (craft)
            m_Sink.Line("runner craft {} crashed at z {:.1f}", craft->gameObject().name(),
                        craft->transform().position().z);
        else
            m_Sink.Line("runner craft crashed");
    }));
    m_Subscriptions.push_back(
        _Vantrel::GameManager::GameStateChanged.Subscribe([this](GameState state, GameState) {
            // The store is asked at the moment the state changes, so the line depends on the new
            // high score being recorded before GameOver is announced.
            const ScoreManager* store = ScoreManager::Instance();
            if (state == GameState::GameOver && store && store->HasNewHighScore())
                m_Sink.Line("runner new high score {}", store->HighScore());
        }));
    m_Subscriptions.push_back(_Vantrel::ScreenshotSharer::screenshotCaptured.Subscribe(
        [this](const engine::Texture2D& picture) {
            m_Sink.Line("picture of the crash taken: {} x {} RGB", picture.width(),
                        picture.height());
        }));
}

void RunnerTrace::FrameEnded() {
    const auto* hub = _Vantrel::GameManager::Instance();
    _Vantrel::PlayerController* craft = hub ? hub->playerController.get() : nullptr;
    // A different craft brings its own count, which is taken as the baseline and not printed. A
    // craft first seen with 2 items prints nothing; when it reaches 3, the line says "3 so far".
    // Two items within one frame give one line with the final count.
    if (craft != m_Craft.get()) {
        m_Craft = craft;
        m_SpeedItems = craft ? craft->countItemSpeedUpTo : 0;
    }
    // Speed items announce nothing; the craft counts them.
    if (craft && craft->countItemSpeedUpTo > m_SpeedItems) {
        m_SpeedItems = craft->countItemSpeedUpTo;
        m_Sink.Line("runner speed item collected ({} so far)", m_SpeedItems);
    }
}

}  // namespace

std::unique_ptr<TraceModule> MakeRunnerTrace(TraceSink& sink) {
    return std::make_unique<RunnerTrace>(sink);
}

}  // namespace app
