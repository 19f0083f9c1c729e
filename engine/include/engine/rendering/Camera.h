#pragma once
// Cameras: the scene's main camera and its projection between the world and the screen. A
// camera looks along its object's forward axis (z), with the object's up axis (y) up on the
// screen, and covers the whole screen (Screen::width() x Screen::height()). Screen points are
// pixels from the bottom-left corner; their z is a distance in front of the camera.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace engine {

class RenderTexture;

class Camera : public Component {
public:
    /// The vertical angle of view in degrees, for a perspective camera.
    float fieldOfView = 60;
    bool orthographic = false;
    /// Half the view's height in world units, for an orthographic camera.
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// What a render fills the picture with (nothing else is drawn).
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    /// Where it renders; nullptr: the screen. A temporary target (Texture.h).
    RenderTexture* targetTexture = nullptr;

    /// Renders once into its target; without one (or with one already released), nothing is
    /// drawn and a render to the screen is counted.
    void Render();
    int renderCount = 0;

    /// The first enabled camera on an object tagged "MainCamera", or nullptr.
    static Camera* main();

    /// The screen's width over its height.
    float aspect() const;
    /// The ray from the near clip plane through the screen point (its z is not used).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    /// The screen point of a world point; z is how far in front of the camera it is (negative
    /// behind it). A point level with a perspective camera (z = 0) has no finite x and y.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    /// The world point at the screen point, z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

private:
    /// Half the view's width and height: per unit of distance for a perspective camera, in
    /// world units for an orthographic one.
    Vector2 HalfExtent() const;
    /// The screen point from -1 to 1 across the screen, left to right and bottom to top.
    static Vector2 FromScreen(Vector3 screenPoint);
};

}  // namespace engine
