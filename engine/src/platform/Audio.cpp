/*
 * Models playback by bookkeeping on the engine's clock: a source notes when it started and paused,
 * and announces plays as events that carry clip and volume. Whether it still plays is worked out
 * on demand from those times.
 */
#include "engine/platform/Audio.h"

#include "core/EngineInternal.h"

#include "engine/core/Engine.h"

namespace engine {

void AudioSource::OnEnable() {
    if (playOnAwake && m_Clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    m_Playing = true;
    m_Paused = false;
    m_StartedAt = detail::EngineOf(*this).time();
    if (m_Clip && played.HasListeners())
        played.Raise(AudioPlay{this, m_Clip.get(), m_Volume, false});
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    // A one-shot leaves the playing flag and start time alone, so isPlaying and Stop take no
    // notice of it.
    if (clip && played.HasListeners())
        played.Raise(AudioPlay{this, clip, m_Volume * volumeScale, true});
}

void AudioSource::Pause() {
    if (!m_Playing || m_Paused)
        return;
    m_Paused = true;
    m_PausedAt = detail::EngineOf(*this).time();
}

void AudioSource::UnPause() {
    if (!m_Paused)
        return;
    m_Paused = false;
    // Moves the start on by the length of the pause: started at 10, paused at 12 and resumed at 15
    // gives 13, so 2 seconds count as played.
    m_StartedAt += detail::EngineOf(*this).time() - m_PausedAt;
}

void AudioSource::Stop() {
    m_Playing = false;
    m_Paused = false;
}

bool AudioSource::isPlaying() const {
    if (!m_Playing || m_Paused || !m_Clip)
        return false;
    return m_Loop || detail::EngineOf(*this).time() - m_StartedAt < m_Clip->length();
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    auto it = m_Parameters.find(name);
    if (it == m_Parameters.end())
        return false;
    it->second = decibels;
    return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& name) const {
    auto it = m_Parameters.find(name);
    if (it == m_Parameters.end())
        return std::nullopt;
    return it->second;
}

}  // namespace engine
