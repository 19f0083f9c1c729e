// The trace's view of the tower-defense camera and the pause menu: the rig's look point and
// zoom once they settle after a change, and the pause menu opening and closing.

#include "Trace.h"

#include "Scripts/Core/Camera/CameraRig.h"
#include "Scripts/TowerDefense/UI/PauseMenu.h"

#include "engine/Engine.h"

#include <cmath>

namespace app {
namespace {

/// Two decimals, with no "-0.00" for a value a rounding away from 0.
float Rounded(float value) {
    const float rounded = std::round(value * 100) / 100;
    return rounded == 0 ? 0.0f : rounded;
}

}  // namespace

void Trace::WatchCameraAndPause() {
    m_CameraRig = engine::FindObjectOfType<Core::Camera::CameraRig>();
    m_CameraReported.clear();
    m_CameraLastFrame.clear();
    m_PauseMenu = engine::FindObjectOfType<TowerDefense::UI::PauseMenu>();
    m_PauseMenuOpen = false;
}

void Trace::DescribeCameraAndPause() {
    if (m_CameraRig) {
        const engine::Vector3 look = m_CameraRig->lookPosition();
        const std::string view =
            fmt::format("camera looks at ({:.2f}, {:.2f}, {:.2f}), zoom {:.2f}", Rounded(look.x),
                        Rounded(look.y), Rounded(look.z), Rounded(m_CameraRig->zoomDist()));
        // A pan or a springing zoom moves it for many frames: it is told once it rests.
        if (view == m_CameraLastFrame && view != m_CameraReported) {
            Line("{}", view);
            m_CameraReported = view;
        }
        m_CameraLastFrame = view;
    }
    if (m_PauseMenu) {
        const bool open = m_PauseMenu->state() != TowerDefense::UI::PauseMenu::State::Closed;
        if (open != m_PauseMenuOpen) {
            m_PauseMenuOpen = open;
            if (!open)
                Line("pause menu closed");
            else if (m_PauseMenu->titleText)
                Line("pause menu opened: {}", m_PauseMenu->titleText->text());
            else
                Line("pause menu opened");
        }
    }
}

}  // namespace app
