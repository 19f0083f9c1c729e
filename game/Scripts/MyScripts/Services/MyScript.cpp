#include "Scripts/MyScripts/Services/MyScript.h"

#include "engine/platform/Platform.h"

void MyScript::Start() {
    if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) {
        engine::Analytics::Initialize();
        return;
    }
    const engine::Ref<MyScript> self(*this);
    engine::TrackingAuthorization::Request([self](engine::TrackingAuthorizationStatus status) {
        if (self)
            self->OnTrackingAnswer(status);
    });
}

void MyScript::OnTrackingAnswer(engine::TrackingAuthorizationStatus /*status*/) {
    // Every answer, a refusal too, starts analytics: the answer only limits what they may use.
    engine::Analytics::Initialize();
}
