#pragma once
// The long-lived sound service: plays short effects from named clip slots without letting one
// slot pile up, holds the background music and its play state, and keeps the player's music
// and sound switches in the preference store.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Audio.h"

namespace _Vantrel {

/// One clip slot; the count of plays under way is shared by every caller of the slot.
class Sound {
public:
    engine::Ref<engine::AudioClip> clip;
    int simultaneousPlayCount = 0;
};

class SoundManager : public engine::Component {
public:
    enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

    static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
    static constexpr int MUSIC_ON = 1;
    static constexpr int MUSIC_OFF = 0;
    static constexpr const char* SOUND_PREF_KEY = "SoundPreference";
    static constexpr int SOUND_ON = 1;
    static constexpr int SOUND_OFF = 0;

    static SoundManager* Instance() { return s_Instance.get(); }

    int maxSimultaneousSounds = 7;
    Sound background;
    Sound button;
    Sound lockedButtonSound;
    Sound backButtonSound;
    Sound rewardSound;
    Sound CheckPointSound;
    Sound coin;
    Sound gameOver;
    Sound tick;
    Sound rewarded;
    Sound unlock;

    /// Raised when the stored music choice changes, with the new choice.
    static inline engine::Event<bool> MusicStatusChanged;
    static inline engine::Event<bool> SoundStatusChanged;

    engine::Ref<engine::AudioSource> bgmSource;
    engine::Ref<engine::AudioSource> sfxSource;
    engine::Ref<engine::AudioSource> specialSfxSource;
    PlayingState musicState = PlayingState::Stopped;

    void Awake() override;
    void Start() override;

    /// The play routine of one play, not started.
    engine::Routine CRPlaySound(Sound* sound, bool isSpecialSound = false,
                                bool autoScaleVolume = true, float maxVolumeScale = 1);
    /// Plays a slot once, at a volume shared out among its overlapping plays; dropped when the
    /// slot already has maxSimultaneousSounds plays under way.
    void PlaySound(Sound& sound, bool isSpecialSound = false, bool autoScaleVolume = true,
                   float maxVolumeScale = 1);

    void PlayMusic(Sound& music, bool loop = true);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();

    bool IsMusicOff() const;
    bool IsSoundOff() const;
    void SetMusicOn(bool isOn);
    void SetSoundOn(bool isOn);
    void ToggleMusic();
    void ToggleSound();

private:
    static inline engine::Ref<SoundManager> s_Instance;
};

}  // namespace _Vantrel
