#pragma once
// Audio without sound: clips with a length, sources that track what plays, and a mixer with
// exposed parameters in decibels. Every play is announced on `AudioSource::played`, which the
// trace and tests read.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

class AudioClip : public Asset {
public:
    explicit AudioClip(float lengthSeconds = 1) : m_Length(lengthSeconds) {}
    float length() const { return m_Length; }

private:
    float m_Length;
};

/// One play of a clip on a source.
class AudioSource;

struct AudioPlay {
    const AudioSource* source;
    const AudioClip* clip;
    float volume;
    bool oneShot;
};

class AudioSource : public Component {
public:
    AudioClip* clip() const { return m_Clip.get(); }
    void set_clip(AudioClip* clip) { m_Clip = clip; }
    float volume() const { return m_Volume; }
    void set_volume(float v) { m_Volume = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool loop() const { return m_Loop; }
    void set_loop(bool loop) { m_Loop = loop; }
    bool mute() const { return m_Mute; }
    void set_mute(bool mute) { m_Mute = mute; }
    /// Plays the clip whenever the source is switched on (its object activated).
    bool playOnAwake = false;

    /// Plays the source's clip from the start.
    void Play();
    /// Plays a clip once beside whatever the source plays, at the source volume x volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    /// Playing the source's clip, until its length has passed in game time unless looping.
    bool isPlaying() const;

    void OnEnable() override;
    /// A source switched off stops.
    void OnDisable() override;

    static inline Event<const AudioPlay&> played;

private:
    Ref<AudioClip> m_Clip;
    float m_Volume = 1;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_Playing = false;
    bool m_Paused = false;
    double m_StartedAt = 0;
    double m_PausedAt = 0;
};

class AudioMixer : public Asset {
public:
    /// Sets an exposed parameter; false for a name the mixer does not expose.
    bool SetFloat(const std::string& name, float decibels);
    /// The parameter's value, or nothing for a name the mixer does not expose.
    std::optional<float> GetFloat(const std::string& name) const;
    void Expose(const std::string& name, float decibels = 0) { m_Parameters[name] = decibels; }

private:
    std::map<std::string, float, std::less<>> m_Parameters;
};

}  // namespace engine
