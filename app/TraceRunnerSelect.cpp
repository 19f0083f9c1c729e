// The trace's view of the runner's character selection: characters bought and chosen, and the
// runner coins as the carousel spends them.

#include "TraceModule.h"

#include "_Vantrel/Scripts/Runner/Character.h"
#include "_Vantrel/Scripts/Runner/CharacterScroller.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace app {
namespace {

// Gives null both for an empty handle and for an object without a Character, so callers need a
// single check.
_Vantrel::Character* CharacterOn(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o ? o->GetComponent<_Vantrel::Character>() : nullptr;
}

// Choices arrive as an event, but purchases are worked out in FrameEnded by comparing each
// character's unlocked state with that of the frame before.
class RunnerSelectTrace : public TraceModule {
public:
    explicit RunnerSelectTrace(TraceSink& sink);

    void FrameEnded() override;

private:
    TraceSink& m_Sink;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Ref<_Vantrel::CharacterScroller> m_Carousel;
    // Runs parallel to the carousel's listCharacter; empty means that no characters of this
    // carousel have been recorded yet.
    std::vector<bool> m_RunnerUnlocks;
};

RunnerSelectTrace::RunnerSelectTrace(TraceSink& sink) : m_Sink(sink) {
    m_Subscriptions.push_back(
        _Vantrel::CharacterScroller::ChangeCharacter.Subscribe([this](int index) {
            // The event gives only an index, so the name comes from the carousel's current
            // character. If there is none, the line ends after "chosen".
            const auto* carousel = _Vantrel::CharacterScroller::Instance();
            const _Vantrel::Character* chosen =
                carousel ? CharacterOn(carousel->currentCharacter) : nullptr;
            m_Sink.Line("runner character {} chosen{}", index,
                        chosen ? fmt::format(" ({})", chosen->characterName) : "");
        }));
}

void RunnerSelectTrace::FrameEnded() {
    _Vantrel::CharacterScroller* carousel = _Vantrel::CharacterScroller::Instance();
    // Flags of the old carousel say nothing about the new one's characters, so they are dropped,
    // which also makes the next pass a first one.
    if (carousel != m_Carousel.get()) {
        m_Carousel = carousel;
        m_RunnerUnlocks.clear();
    }
    if (!carousel)
        return;
    // A new carousel's characters are taken as they stand; a later unlock is a purchase.
    const bool first = m_RunnerUnlocks.empty();
    // Entries added here start as locked. On the first pass that would make every unlocked
    // character look newly bought, which the test of first below prevents.
    m_RunnerUnlocks.resize(carousel->listCharacter.size(), false);
    for (std::size_t i = 0; i < carousel->listCharacter.size(); ++i) {
        const _Vantrel::Character* character = CharacterOn(carousel->listCharacter[i]);
        const bool unlocked = character && character->IsUnlocked();
        // Only a step from locked to unlocked counts: flags going from {true, false} to {true,
        // true} report the second character alone.
        if (unlocked && !m_RunnerUnlocks[i] && !first) {
            // The balance is read at the end of the frame, not at the purchase itself, and shows
            // as 0 when there is no coin manager.
            const auto* coins = _Vantrel::CoinManager::Instance();
            m_Sink.Line("runner character {} bought for {} coins, {} left",
                        character->characterName, character->price, coins ? coins->Coins() : 0);
        }
        m_RunnerUnlocks[i] = unlocked;
    }
}

}  // namespace

std::unique_ptr<TraceModule> MakeRunnerSelectTrace(TraceSink& sink) {
    return std::make_unique<RunnerSelectTrace>(sink);
}

}  // namespace app
