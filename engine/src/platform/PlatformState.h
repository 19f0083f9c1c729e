#pragma once
// What the platform's services keep between calls: ads, analytics, notifications, the app's
// settings, the store, input, the render settings and the layer names. One set per engine, so
// an engine starts as a freshly launched app does; the services' static faces reach it through
// the current engine.

#include "engine/core/Engine.h"
#include "engine/packages/VirtualCamera.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Platform.h"
#include "engine/rendering/Lighting.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

struct AdsState {
    bool interstitialReady = true;
    bool rewardedReady = true;
};

struct AnalyticsState {
    bool initialized = false;
    TrackingAuthorizationStatus trackingAnswer = TrackingAuthorizationStatus::Authorized;
};

struct NotificationsState {
    notifications::Channel channel;
    notifications::PermissionStatus answer = notifications::PermissionStatus::Allowed;
    std::vector<notifications::Notification> notifications;
    int nextId = 1;
};

struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string productName;
    std::string companyName = "DefaultCompany";
    std::string version = "0.1";
    AppNames names;
    bool quitRequested = false;
    int qualityLevel = 0;
};

struct StoreState {
    bool available = true;
    std::uint64_t nextTicket = 1;
};

struct InputState {
    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Z) + 1;
    static constexpr std::size_t kButtons = Input::kMouseButtons;

    struct Finger {
        int id = 0;
        Vector2 position;
        bool released = false;
        bool canceled = false;
    };
    // What is fed for the next frame.
    struct Fed {
        std::array<bool, kKeyCount> held{};
        std::array<bool, kKeyCount> tapped{};
        std::array<bool, kButtons> buttons{};
        Vector3 mouse{};
        float scroll = 0;
        // In the order they came down; a lifted finger stays until a frame has seen it lift.
        std::vector<Finger> fingers;
    };
    // What the current frame reads.
    struct Frame {
        std::array<bool, kKeyCount> held{};
        std::array<bool, kKeyCount> down{};
        std::array<bool, kButtons> buttons{};
        std::array<bool, kButtons> buttonsBefore{};
        Vector3 mouse{};
        Vector3 mouseBefore{};
        float scroll = 0;
        std::vector<Touch> touches;
    };

    Fed fed;
    Frame frame;
    bool mousePresent = true;
    bool simulateMouseWithTouches = true;
};

struct RenderSettingsState {
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    Ref<Light> sun;
};

struct PlatformState {
    AdsState ads;
    AnalyticsState analytics;
    NotificationsState notifications;
    ApplicationState application;
    StoreState store;
    InputState input;
    /// What the virtual cameras read for their look axes instead of the input, when set.
    CameraInput::AxisHook cameraAxisHook;
    RenderSettingsState renderSettings;
    /// The layers' names by number: the engine's own, then those the game names.
    std::array<std::string, LayerMask::kLayers> layerNames{
        "Default", "TransparentFX", "Ignore Raycast", "", "", "UI"};
};

/// The current engine's platform state; throws when no engine runs.
inline PlatformState& CurrentPlatform() {
    return Engine::Current().platformState();
}

}  // namespace engine::detail
