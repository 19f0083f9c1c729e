/*
 * Plays the part of an app store's review flow. RequestReviewFlow hands out a numbered ticket, or
 * 0 when the store is set unavailable, and LaunchReviewFlow accepts only a number already handed
 * out. Both settle the result at once, but the operation counts as done only in a later frame.
 */
#include "engine/platform/Store.h"

#include "platform/PlatformState.h"

#include "engine/core/Engine.h"

#include <fmt/format.h>

namespace engine::store {
namespace {

detail::StoreState& State() {
    return detail::CurrentPlatform().store;
}

void Announce(const std::string& what) {
    if (ReviewManager::reviewEvent.HasListeners())
        ReviewManager::reviewEvent.Raise(what);
}

}  // namespace

// Asked in frame 10, it is done from frame 11 on, so a caller waits at least one frame.
bool ReviewOperation::isDone() const {
    return Engine::Current().frameCount() > m_AskedInFrame;
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    detail::StoreState& store = State();
    Announce(store.available ? "review flow requested: granted" : "review flow requested: refused");
    // Numbers start at 1, which leaves 0 to mean refused; a refusal uses up no number.
    const ReviewInfo info{store.available ? store.nextTicket++ : 0};
    return std::make_shared<ReviewOperation>(Engine::Current().frameCount(), !store.available,
                                             info);
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    // With nextTicket at 3, tickets 1 and 2 are known. Launching does not use a ticket up.
    const bool known = info.id != 0 && info.id < State().nextTicket;
    Announce(known ? fmt::format("review flow {} launched", info.id)
                   : "review flow launched without a ticket: refused");
    return std::make_shared<ReviewOperation>(Engine::Current().frameCount(), !known, info);
}

void ReviewManager::SetAvailable(bool available) {
    State().available = available;
}

}  // namespace engine::store
