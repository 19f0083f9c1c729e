#pragma once
// Light as scene data describes it: lights with a type and colour, colour gradients, and the
// render settings' ambient and fog colours and sun. Nothing is drawn; the values are kept for
// whoever reads them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"

#include <vector>

namespace engine {

/// A colour at a time from 0 to 1 of a gradient.
struct GradientColorKey {
    Color color;
    float time = 0;
};

/// Colours blended linearly between keys kept in time order; before the first key the first
/// colour, after the last the last, white without keys.
class Gradient {
public:
    std::vector<GradientColorKey> colorKeys;
    Color Evaluate(float time) const;
};

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color;
};

/// The scene's light settings, one set for the current engine's run.
struct RenderSettings {
    /// Dark grey unless set.
    static Color ambientLight();
    static void set_ambientLight(Color color);
    /// Mid grey unless set.
    static Color fogColor();
    static void set_fogColor(Color color);
    /// The sun, when scene data names one.
    static Ref<Light> sun();
    static void set_sun(Ref<Light> sun);
};

}  // namespace engine
