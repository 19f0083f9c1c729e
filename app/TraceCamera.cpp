// The trace's view of the tower-defense camera and the pause menu: the rig's look point and
// zoom once they settle after a change, and the pause menu opening and closing.

#include "TraceModule.h"

#include "Scripts/Core/Camera/CameraRig.h"
#include "Scripts/TowerDefense/UI/PauseMenu.h"

#include "engine/core/Engine.h"

#include <cmath>
#include <string>

namespace app {
namespace {

/// Two decimals, with no "-0.00" for a value a rounding away from 0.
float Rounded(float value) {
    const float rounded = std::round(value * 100) / 100;
    return rounded == 0 ? 0.0f : rounded;
}

class CameraTrace : public TraceModule {
public:
    explicit CameraTrace(TraceSink& sink) : m_Sink(sink) {}

    void SceneLoaded() override {
        m_CameraRig = engine::FindObjectOfType<Core::Camera::CameraRig>();
        m_CameraReported.clear();
        m_CameraLastFrame.clear();
        m_PauseMenu = engine::FindObjectOfType<TowerDefense::UI::PauseMenu>();
        m_PauseMenuOpen = false;
    }
    void FrameEnded() override;

private:
    TraceSink& m_Sink;
    engine::Ref<Core::Camera::CameraRig> m_CameraRig;
    /// The rig's view as last reported, and as it stood after the frame before.
    std::string m_CameraReported;
    std::string m_CameraLastFrame;
    engine::Ref<TowerDefense::UI::PauseMenu> m_PauseMenu;
    bool m_PauseMenuOpen = false;
};

void CameraTrace::FrameEnded() {
    if (m_CameraRig) {
        const engine::Vector3 look = m_CameraRig->lookPosition();
        const std::string view =
            fmt::format("camera looks at ({:.2f}, {:.2f}, {:.2f}), zoom {:.2f}", Rounded(look.x),
                        Rounded(look.y), Rounded(look.z), Rounded(m_CameraRig->zoomDist()));
        // A pan or a springing zoom moves it for many frames: it is told once it rests.
        if (view == m_CameraLastFrame && view != m_CameraReported) {
            m_Sink.Line("{}", view);
            m_CameraReported = view;
        }
        m_CameraLastFrame = view;
    }
    if (m_PauseMenu) {
        const bool open = m_PauseMenu->state() != TowerDefense::UI::PauseMenu::State::Closed;
        if (open != m_PauseMenuOpen) {
            m_PauseMenuOpen = open;
            if (!open)
                m_Sink.Line("pause menu closed");
            else if (m_PauseMenu->titleText)
                m_Sink.Line("pause menu opened: {}", m_PauseMenu->titleText->text());
            else
                m_Sink.Line("pause menu opened");
        }
    }
}

}  // namespace

std::unique_ptr<TraceModule> MakeCameraTrace(TraceSink& sink) {
    return std::make_unique<CameraTrace>(sink);
}

}  // namespace app
