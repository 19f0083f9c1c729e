/*
 * Draws a clip by weight and plays it on the emitter passed in, or on m_Source, which is looked up
 * on this object when it is not set.
 */
#include "Scripts/ActionGameFramework/Audio/RandomAudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ActionGameFramework::Audio {

void RandomAudioSource::LazyLoad() {
    if (!m_Source)
        m_Source = GetComponent<engine::AudioSource>();
}

void RandomAudioSource::OnEnable() {
    LazyLoad();
    if (playOnEnabled)
        PlayRandomClip();
}

void RandomAudioSource::PlayRandomClip() {
    // This can be called before OnEnable has run, so the emitter is looked up here too.
    LazyLoad();
    PlayRandomClip(m_Source.get());
}

void RandomAudioSource::PlayRandomClip(engine::AudioSource* source) {
    if (source == nullptr) {
        engine::Log::Error("[RANDOM AUDIO SOURCE] Missing audio source");
        return;
    }
    engine::AudioClip* clip = clips.WeightedSelection();
    if (clip == nullptr) {
        engine::Log::Error("[RANDOM AUDIO SOURCE] Missing audio clips");
        return;
    }
    source->set_clip(clip);
    source->Play();
}

}  // namespace ActionGameFramework::Audio
