#pragma once
// The store review entry point and the small review helpers. The entry point lives in the
// scenes that may ask for a review; the last one created is the one that asks.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Reviews : public engine::Component {
public:
    /// The entry point, or nullptr once its scene is gone.
    static Reviews* instance() { return _instance.get(); }

    void Awake() override;

    /// Runs the store's in-app review flow on the entry point. Without one (its scene was
    /// unloaded) the request is skipped, and logged.
    static void RequestGooglePlayReview();

private:
    /// Asks the store for a review flow and, unless it answers with an error, launches it and
    /// waits for its end. Failures end it silently: the store decides what the player sees.
    engine::Routine ReviewRoutine();

    static inline engine::Ref<Reviews> _instance;
};

/// Asks for a review once the scene holding it has run 300 seconds of game time.
class ReviewRequestOverTime : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine RequestAfterDelay();
};

struct IOSReviewRequest {
    /// Only logs: the native iPhone review is not part of this build.
    static void RequestReview();
};
