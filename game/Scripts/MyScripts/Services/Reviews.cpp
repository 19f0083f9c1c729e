/*
 * Runs the store's review flow in two waits: first for the review request, then for the launched
 * flow. The static request call finds the registered entry point and starts the coroutine on it,
 * so a caller needs no reference of its own. The timed helper reaches the same call after its
 * delay, while the iOS helper only logs.
 */
#include "Scripts/MyScripts/Services/Reviews.h"

#include "engine/core/Log.h"
#include "engine/platform/Store.h"

#include <functional>
#include <memory>

void Reviews::Awake() {
    _instance = engine::Ref<Reviews>(*this);
}

void Reviews::RequestGooglePlayReview() {
    Reviews* entry = instance();
    if (!entry) {
        engine::Log::Info("[Reviews] No review entry point in this scene; the request is skipped");
        return;
    }
    entry->StartRoutine(entry->ReviewRoutine());
}

engine::Routine Reviews::ReviewRoutine() {
    const std::shared_ptr<engine::store::ReviewOperation> request =
        engine::store::ReviewManager::RequestReviewFlow();
    const std::function<bool()> answered = [request] { return request->isDone(); };
    co_await engine::Until(answered);
    // The error check comes before result() is read, so a failed request launches nothing.
    if (request->hasError())
        co_return;
    const std::shared_ptr<engine::store::ReviewOperation> flow =
        engine::store::ReviewManager::LaunchReviewFlow(request->result());
    const std::function<bool()> ended = [flow] { return flow->isDone(); };
    co_await engine::Until(ended);
}

void ReviewRequestOverTime::Start() {
    StartRoutine(RequestAfterDelay());
}

engine::Routine ReviewRequestOverTime::RequestAfterDelay() {
    co_await engine::Seconds(300);
    engine::Log::Info("Review Request");
    Reviews::RequestGooglePlayReview();
}

void IOSReviewRequest::RequestReview() {
    engine::Log::Info("Native iOS review request wasn't performed due to incompatible platform.");
}
