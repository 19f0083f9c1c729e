#pragma once
// The day turning: a time of day from 0 to 24 hours drives the ambient light, the fog and the
// sun through a preset's gradients, and switches the day sound and the night ambience.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/Audio.h"
#include "engine/rendering/Lighting.h"

class LightingPreset : public engine::Asset {
public:
    engine::Gradient AmbientColor;
    engine::Gradient DirectionalColor;
    engine::Gradient FogColor;
};

class LightingManager : public engine::Component {
public:
    static constexpr float kHoursPerDay = 24;
    static constexpr float kDawn = 6;
    static constexpr float kDusk = 18;

    engine::Ref<engine::Light> DirectionalLight;
    engine::Ref<LightingPreset> Preset;
    /// Hours, kept in [0, 24) while playing.
    float TimeOfDay = 0;
    /// Hours added per frame, whatever the frame's length.
    float timeSpeed = 1;
    bool IsNight = false;
    engine::Ref<engine::AudioSource> nightAmbianceAudioSource;
    engine::Ref<engine::AudioSource> daySoundAudioSource;

    /// The night began (true) or the day did; raised when the test's answer changes.
    engine::Event<bool, float> nightChanged;

    void Update() override;

private:
    void UpdateLighting(float timePercent);
    static void StartSound(engine::AudioSource* source);
    static void StopSound(engine::AudioSource* source);
};
