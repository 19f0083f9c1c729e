/*
 * Picks a clip by the size of a health change and plays it on this object's AudioSource. The
 * selector takes the first entry whose threshold is large enough, so the list has to be in
 * ascending order for the closest threshold to win; Sort puts it in that order when called.
 */
#include "Scripts/ActionGameFramework/Audio/HealthChangeAudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace ActionGameFramework::Audio {

int HealthChangeSoundComparer::Compare(const HealthChangeSound& x,
                                       const HealthChangeSound& y) const {
    if (x.healthChange < y.healthChange)
        return -1;
    if (x.healthChange > y.healthChange)
        return 1;
    return 0;
}

engine::AudioClip* HealthChangeSoundSelector::GetClipFromHealthChangeInfo(
    const Core::Health::HealthChangeInfo& info) {
    // Damage and healing of the same size pick the same clip. With thresholds 5, 10 and 20, going
    // from 50 to 42 gives 8 and picks the entry for 10, while a change of 25 finds none.
    const float change = std::abs(info.newHealth - info.oldHealth);
    for (const HealthChangeSound& entry : healthChangeSounds) {
        if (entry.healthChange >= change)
            return entry.sound.get();
    }
    engine::Log::Info(fmt::format("Could not find sound for healthChange of {}", change));
    return nullptr;
}

void HealthChangeAudioSource::Awake() {
    m_Source = GetComponent<engine::AudioSource>();
}

void HealthChangeAudioSource::PlaySound() {
    engine::AudioSource* source = m_Source.get();
    if (source == nullptr) {
        engine::Log::Error(DebugName() + " has no AudioSource to play");
        return;
    }
    source->Play();
}

void HealthChangeAudioSource::PlayHealthChangeSound(const Core::Health::HealthChangeInfo& info) {
    if (soundSelector.isSetUp()) {
        if (engine::AudioClip* clip = soundSelector.GetClipFromHealthChangeInfo(info)) {
            if (engine::AudioSource* source = m_Source.get())
                source->set_clip(clip);
        }
    }
    PlaySound();
}

void HealthChangeAudioSource::Sort() {
    const HealthChangeSoundComparer comparer;
    std::stable_sort(soundSelector.healthChangeSounds.begin(),
                     soundSelector.healthChangeSounds.end(),
                     [&](const HealthChangeSound& x, const HealthChangeSound& y) {
                         // Equal thresholds must not count as less, as the sort needs a strict
                         // order; being stable, it leaves them in list order.
                         return comparer.Compare(x, y) < 0;
                     });
}

}  // namespace ActionGameFramework::Audio
