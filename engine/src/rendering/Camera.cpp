/*
 * Converts between screen pixels and world space for orthographic and perspective cameras, and
 * finds the main camera. The conversions share FromScreen, which maps pixels to -1 to 1, and
 * HalfExtent, which gives half the view's size. Depth along the camera's forward axis travels in
 * z, so WorldToScreenPoint's result can be fed back to ScreenToWorldPoint.
 */
#include "engine/rendering/Camera.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Texture.h"

#include <cmath>

namespace engine {

Camera* Camera::main() {
    Camera* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        // The walk cannot be stopped from in here, so once a camera is found the remaining objects
        // are passed over.
        if (found || !o.alive() || !o.activeInHierarchy() || !o.CompareTag("MainCamera"))
            return;
        if (auto* camera = o.GetComponent<Camera>(); camera && camera->enabled())
            found = camera;
    });
    return found;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

// For perspective this is the half size at depth 1, which callers scale by the depth: a 90 degree
// field of view gives a half height of 1.
Vector2 Camera::HalfExtent() const {
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDegreesToRadians);
    return {halfHeight * aspect(), halfHeight};
}

Vector2 Camera::FromScreen(Vector3 screenPoint) {
    return {screenPoint.x / static_cast<float>(Screen::width()) * 2 - 1,
            screenPoint.y / static_cast<float>(Screen::height()) * 2 - 1};
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    const Vector2 at = FromScreen(screenPoint);
    const Vector2 half = HalfExtent();
    const Transform& t = transform();
    if (orthographic) {
        const Vector3 origin{at.x * half.x, at.y * half.y, nearClipPlane};
        return Ray(t.position() + t.rotation() * origin, t.forward());
    }
    // With z at 1, scaling by nearClipPlane puts the origin exactly on the near plane.
    const Vector3 direction{at.x * half.x, at.y * half.y, 1};
    return Ray(t.position() + t.rotation() * (direction * nearClipPlane), t.rotation() * direction);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform& t = transform();
    const Vector3 local = t.rotation().inverse() * (worldPoint - t.position());
    const Vector2 half = HalfExtent();
    // Perspective divides by depth, so a point twice as far lands half as far from the centre.
    const float scale = orthographic ? 1 : local.z;
    const Vector2 at{local.x / (half.x * scale), local.y / (half.y * scale)};
    return {(at.x + 1) * 0.5f * static_cast<float>(Screen::width()),
            (at.y + 1) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector2 at = FromScreen(screenPoint);
    const Vector2 half = HalfExtent();
    const float scale = orthographic ? 1 : screenPoint.z;
    const Vector3 local{at.x * half.x * scale, at.y * half.y * scale, screenPoint.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

}  // namespace engine

namespace engine {

void Camera::Render() {
    ++renderCount;
    if (targetTexture && RenderTexture::IsHeld(targetTexture))
        targetTexture->Fill(backgroundColor);
}

}  // namespace engine
