/*
 * Samples a colour gradient at a point in time, and reads and writes the ambient light, fog colour
 * and sun kept in the current platform's render settings. The settings functions hold no state of
 * their own, so each call goes to whichever platform is current.
 */
#include "engine/rendering/Lighting.h"

#include "platform/PlatformState.h"

#include <utility>

namespace engine {

Color Gradient::Evaluate(float time) const {
    if (colorKeys.empty())
        return Color{};
    if (time <= colorKeys.front().time)
        return colorKeys.front().color;
    // The first key at or after `time` closes the segment, so keys have to be in ascending time
    // order. A time past the last key falls out of the loop and takes that key's colour.
    for (std::size_t i = 1; i < colorKeys.size(); ++i) {
        const GradientColorKey& to = colorKeys[i];
        if (time > to.time)
            continue;
        const GradientColorKey& from = colorKeys[i - 1];
        const float span = to.time - from.time;
        // Between keys at 0.2 and 0.6, time 0.3 gives t = 0.25, a quarter of the way to the later
        // colour.
        const float t = span > 0 ? (time - from.time) / span : 1;
        auto mix = [t](float a, float b) { return a + (b - a) * t; };
        return {mix(from.color.r, to.color.r), mix(from.color.g, to.color.g),
                mix(from.color.b, to.color.b), mix(from.color.a, to.color.a)};
    }
    return colorKeys.back().color;
}

Color RenderSettings::ambientLight() {
    return detail::CurrentPlatform().renderSettings.ambientLight;
}
void RenderSettings::set_ambientLight(Color color) {
    detail::CurrentPlatform().renderSettings.ambientLight = color;
}
Color RenderSettings::fogColor() {
    return detail::CurrentPlatform().renderSettings.fogColor;
}
void RenderSettings::set_fogColor(Color color) {
    detail::CurrentPlatform().renderSettings.fogColor = color;
}
Ref<Light> RenderSettings::sun() {
    return detail::CurrentPlatform().renderSettings.sun;
}
void RenderSettings::set_sun(Ref<Light> sun) {
    detail::CurrentPlatform().renderSettings.sun = std::move(sun);
}

}  // namespace engine
