#pragma once
// The analytics start-up: on an iPhone the player is first asked whether the app may track
// them, and analytics start whatever the answer; elsewhere they start at once.

#include "engine/core/Component.h"
#include "engine/platform/Analytics.h"

class MyScript : public engine::Component {
public:
    void Start() override;
    /// The tracking-authorisation answer.
    void OnTrackingAnswer(engine::TrackingAuthorizationStatus status);
};
