/*
 * Plays effects and music through separate sources and keeps the two on/off choices in the
 * preference store. Each effect runs as a routine that holds one of its slot's places for most of
 * the clip's length. Music follows a small state machine, Playing, Paused or Stopped, which the
 * pause, resume and toggle calls consult. Muting is separate from that state, so music can be
 * Playing and silent.
 */
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"

namespace _Vantrel {

void SoundManager::Awake() {
    if (s_Instance) {
        // The first service stays for the whole run.
        engine::DestroyImmediate(gameObject());
        return;
    }
    s_Instance = engine::Ref<SoundManager>(*this);
    engine::DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
    // Writes the stored choice back to itself so that the sources' mute flags match it. A stored 0
    // or 1 does not change, so no event is raised.
    SetMusicOn(!IsMusicOff());
    SetSoundOn(!IsSoundOff());
}

engine::Routine SoundManager::CRPlaySound(Sound* sound, bool isSpecialSound, bool autoScaleVolume,
                                          float maxVolumeScale) {
    // Counted per slot, not over all sounds: with the default of 7, an eighth overlapping play of
    // the same slot is dropped.
    if (sound->simultaneousPlayCount >= maxSimultaneousSounds)
        co_return;
    ++sound->simultaneousPlayCount;
    float volume = maxVolumeScale;
    if (autoScaleVolume && sound->simultaneousPlayCount > 0) {
        // The count already includes this play, so at full scale the first gets 1, the second 1/2
        // and the third 1/3. Plays already started keep their volume.
        volume = maxVolumeScale / static_cast<float>(sound->simultaneousPlayCount);
    }
    engine::AudioSource* source =
        isSpecialSound && specialSfxSource ? specialSfxSource.get() : sfxSource.get();
    engine::AudioClip* clip = sound->clip.get();
    if (source)
        source->PlayOneShot(clip, volume);
    // The slot counts as free a little before its sound ends.
    co_await engine::Seconds(0.7 * (clip ? clip->length() : 0.0f));
    --sound->simultaneousPlayCount;
}

void SoundManager::PlaySound(Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                             float maxVolumeScale) {
    StartRoutine(CRPlaySound(&sound, isSpecialSound, autoScaleVolume, maxVolumeScale));
}

void SoundManager::PlayMusic(Sound& music, bool loop) {
    bgmSource->set_clip(music.clip.get());
    bgmSource->set_loop(loop);
    bgmSource->Play();
    musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
    // Only playing music can be paused, so a later ResumeMusic cannot start music that was
    // stopped.
    if (musicState != PlayingState::Playing)
        return;
    bgmSource->Pause();
    musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    if (musicState != PlayingState::Paused)
        return;
    bgmSource->UnPause();
    musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    bgmSource->Stop();
    musicState = PlayingState::Stopped;
}

bool SoundManager::IsMusicOff() const {
    return engine::PlayerPrefs::GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF;
}

bool SoundManager::IsSoundOff() const {
    return engine::PlayerPrefs::GetInt(SOUND_PREF_KEY, SOUND_ON) == SOUND_OFF;
}

void SoundManager::SetMusicOn(bool isOn) {
    const int old = engine::PlayerPrefs::GetInt(MUSIC_PREF_KEY, MUSIC_ON);
    const int now = isOn ? MUSIC_ON : MUSIC_OFF;
    engine::PlayerPrefs::SetInt(MUSIC_PREF_KEY, now);
    bgmSource->set_mute(!isOn);
    // Raised after the preference and the mute flag are set, so a listener sees the new state.
    if (old != now && MusicStatusChanged.HasListeners())
        MusicStatusChanged.Raise(isOn);
}

void SoundManager::SetSoundOn(bool isOn) {
    const int old = engine::PlayerPrefs::GetInt(SOUND_PREF_KEY, SOUND_ON);
    const int now = isOn ? SOUND_ON : SOUND_OFF;
    engine::PlayerPrefs::SetInt(SOUND_PREF_KEY, now);
    sfxSource->set_mute(!isOn);
    if (specialSfxSource)
        specialSfxSource->set_mute(!isOn);
    if (old != now && SoundStatusChanged.HasListeners())
        SoundStatusChanged.Raise(isOn);
}

void SoundManager::ToggleMusic() {
    if (IsMusicOff()) {
        SetMusicOn(true);
        if (musicState == PlayingState::Paused)
            ResumeMusic();
    } else {
        SetMusicOn(false);
        // Pausing keeps the music's position for the next switch-on. Stopped music is left
        // Stopped, so switching on does not start it.
        if (musicState == PlayingState::Playing)
            PauseMusic();
    }
}

void SoundManager::ToggleSound() {
    SetSoundOn(IsSoundOff());
}

}  // namespace _Vantrel
