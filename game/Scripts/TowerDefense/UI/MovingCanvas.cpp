/*
 * Places a canvas at a screen point plus an offset, pulled inward where its content would cross a
 * screen edge. Awake hides the canvas, and moving it neither shows nor hides it.
 */
#include "Scripts/TowerDefense/UI/MovingCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"

#include <algorithm>

namespace TowerDefense::UI {
namespace {

/// The centre nearest `at` that keeps `size` within 0 .. `screen`; the middle when it cannot.
float Clamped(float at, float size, float screen) {
    const float half = size / 2;
    // Keeps std::clamp from getting a low bound above its high one, which is undefined. With size
    // 300 on a screen of 1000 the centre may lie from 150 to 850.
    if (half >= screen - half)
        return screen / 2;
    return std::clamp(at, half, screen - half);
}

}  // namespace

engine::Canvas& MovingCanvas::canvas() {
    if (!m_Canvas)
        m_Canvas = gameObject().GetComponent<engine::Canvas>();
    return *m_Canvas;
}

bool MovingCanvas::canvasEnabled() {
    return canvas().enabled();
}

void MovingCanvas::set_canvasEnabled(bool enabled) {
    canvas().set_enabled(enabled);
}

void MovingCanvas::Awake() {
    set_canvasEnabled(false);
}

void MovingCanvas::TryMove(engine::Vector3 position) {
    // Without content the size is zero, so only the centre point is kept on screen.
    const engine::Vector2 size = content ? content->size : engine::Vector2{};
    const float x =
        Clamped(position.x + offset.x, size.x, static_cast<float>(engine::Screen::width()));
    const float y =
        Clamped(position.y + offset.y, size.y, static_cast<float>(engine::Screen::height()));
    transform().set_position({x, y, position.z});
}

}  // namespace TowerDefense::UI
