#include "LightingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <cmath>

void LightingManager::Update() {
    if (!Preset)
        return;
    TimeOfDay = std::fmod(TimeOfDay + timeSpeed, kHoursPerDay);
    // A speed that runs the clock backwards, or a time that is no number, still keeps the
    // hours in the day.
    if (TimeOfDay < 0)
        TimeOfDay += kHoursPerDay;
    if (!std::isfinite(TimeOfDay) || TimeOfDay >= kHoursPerDay)
        TimeOfDay = 0;
    UpdateLighting(TimeOfDay / kHoursPerDay);

    const bool night = TimeOfDay < kDawn || TimeOfDay >= kDusk;
    const bool changed = night != IsNight;
    IsNight = night;
    if (IsNight) {
        StartSound(nightAmbianceAudioSource.get());
        StopSound(daySoundAudioSource.get());
    } else {
        StartSound(daySoundAudioSource.get());
        StopSound(nightAmbianceAudioSource.get());
    }
    if (changed && nightChanged.HasListeners())
        nightChanged.Raise(IsNight, TimeOfDay);
}

void LightingManager::UpdateLighting(float timePercent) {
    engine::RenderSettings::set_ambientLight(Preset->AmbientColor.Evaluate(timePercent));
    engine::RenderSettings::set_fogColor(Preset->FogColor.Evaluate(timePercent));
    if (!DirectionalLight)
        return;
    DirectionalLight->color = Preset->DirectionalColor.Evaluate(timePercent);
    DirectionalLight->transform().set_localRotation(
        engine::Quaternion::Euler({timePercent * 360 - 90, 170, 0}));
}

// A source plays when its object comes on and stops when it goes off.
void LightingManager::StartSound(engine::AudioSource* source) {
    if (source && !source->isPlaying())
        source->gameObject().SetActive(true);
}

void LightingManager::StopSound(engine::AudioSource* source) {
    if (source && source->isPlaying())
        source->gameObject().SetActive(false);
}
