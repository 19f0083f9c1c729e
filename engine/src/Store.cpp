/*
 * Hands out numbered review tickets and accepts a launch only for a number already given out,
 * reporting both through reviewEvent. An operation counts as done once the engine's frame counter
 * passes the frame it was asked in.
 */
#include "engine/Store.h"

#include "engine/Engine.h"

#include <fmt/format.h>

namespace engine::store {
namespace {

bool s_Available = true;
std::uint64_t s_NextTicket = 1;

void Announce(const std::string& what) {
    if (ReviewManager::reviewEvent.HasListeners())
        ReviewManager::reviewEvent.Raise(what);
}

}  // namespace

bool ReviewOperation::isDone() const {
    return Engine::Current().frameCount() > m_AskedInFrame;
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    Announce(s_Available ? "review flow requested: granted" : "review flow requested: refused");
    const ReviewInfo info{s_Available ? s_NextTicket++ : 0};
    return std::make_shared<ReviewOperation>(Engine::Current().frameCount(), !s_Available, info);
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    // A refused request carries id 0, so it can't launch. With s_NextTicket at 3, ids 1 and 2 pass
    // and 3 is refused.
    const bool known = info.id != 0 && info.id < s_NextTicket;
    Announce(known ? fmt::format("review flow {} launched", info.id)
                   : "review flow launched without a ticket: refused");
    return std::make_shared<ReviewOperation>(Engine::Current().frameCount(), !known, info);
}

void ReviewManager::SetAvailable(bool available) {
    s_Available = available;
}

}  // namespace engine::store
