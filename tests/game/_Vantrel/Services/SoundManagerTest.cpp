/*
 * Drives a SoundManager through scene loads, frames and calls, and checks what it plays, mutes,
 * stores and announces. The base fixture subscribes to the static audio and status events before a
 * service exists, so plays land in one record and status changes in another. Tests load a service,
 * act on it, then compare those records with the service's counts, music state and stored
 * preferences. Where the same rule holds for several inputs, a parameterised suite runs one body
 * over a table of cases. Frame counts matter throughout, because a slot is freed by game time.
 */
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/platform/Audio.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
using _Vantrel::Sound;
using _Vantrel::SoundManager;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using testsupport::EngineTest;
using testsupport::Recorder;
using PlayingState = SoundManager::PlayingState;

// In seconds. The frame counts in the slot tests are worked out from 70 percent of this length, so
// changing it means working them out again.
constexpr float kCoinLength = 0.3f;

/// One play heard on any audio source.
struct Play {
    // Names are copied instead of keeping pointers, so a record can still be read after its source
    // has been destroyed.
    std::string source;
    std::string clip;
    float volume;
    // True for effects, which can overlap on one source; false for music, which plays as the
    // source's own clip.
    bool oneShot;
};

// Makes the music state readable in failure messages.
const char* ToString(PlayingState state) {
    switch (state) {
        case PlayingState::Playing:
            return "Playing";
        case PlayingState::Paused:
            return "Paused";
        case PlayingState::Stopped:
            return "Stopped";
    }
    // Reached just for a value outside the three enumerators; it gives the function a result on
    // that path too.
    return "?";
}

// Runs test code in its creation step, right after the components created before it.
class AwakeProbe : public engine::Component {
public:
    // May be left empty, in which case Awake does nothing.
    std::function<void()> onAwake;
    void Awake() override {
        if (onAwake)
            onAwake();
    }
};

// Shared base of the suites below. A test has to call LoadService, or AddService inside a scene
// builder, because SetUp creates clips and subscriptions but no service.
class SoundServiceTest : public EngineTest {
protected:
    void SetUp() override {
        coinClip = &engine.CreateAsset<AudioClip>("coin", kCoinLength);
        rewardedClip = &engine.CreateAsset<AudioClip>("rewarded", 1.0f);
        gameOverClip = &engine.CreateAsset<AudioClip>("gameOver", 2.0f);
        musicClip = &engine.CreateAsset<AudioClip>("background", 10.0f);
        // The event is static, so it reports plays from whichever source makes them, including
        // those of a second service. Subscribing before a scene loads also catches plays made
        // during the load.
        m_Played = AudioSource::played.Subscribe([this](const engine::AudioPlay& play) {
            plays.push_back(
                {play.source->gameObject().name(), play.clip->name(), play.volume, play.oneShot});
        });
        // Listening starts before the service does, so a test can prove that applying the stored
        // choices at start raises nothing.
        m_Music = SoundManager::MusicStatusChanged.Subscribe(
            [this](bool on) { status(fmt::format("MusicStatusChanged({})", on)); });
        m_Sound = SoundManager::SoundStatusChanged.Subscribe(
            [this](bool on) { status(fmt::format("SoundStatusChanged({})", on)); });
    }

    /// A sound service object with its sources and slots as scene data sets them up; the
    /// caller is inside a scene builder.
    SoundManager& AddService(bool withHighlights = true) {
        // The sources are made as children of the service's object, so destroying that object
        // takes them along.
        auto& root = GameObject::Create("SoundManager");
        auto& service = root.AddComponent<SoundManager>();
        auto source = [&](const char* name) {
            return Ref<AudioSource>(
                GameObject::Create(name, &root.transform()).AddComponent<AudioSource>());
        };
        service.bgmSource = source("Music");
        service.sfxSource = source("Effects");
        // Left empty on request, to test how a flagged play behaves without its own source.
        if (withHighlights)
            service.specialSfxSource = source("Highlights");
        // The slots get their clips here, while the music source itself stays without one until
        // PlayMusic puts a clip on it.
        service.background.clip = musicClip;
        service.coin.clip = coinClip;
        service.rewarded.clip = rewardedClip;
        service.gameOver.clip = gameOverClip;
        return service;
    }

    /// Loads the boot scene holding the service and runs its first frame.
    SoundManager& LoadService(bool withHighlights = true) {
        SoundManager* service = nullptr;
        // The builder runs inside LoadScene, so the pointer is set by the time the call returns.
        LoadScene("Boot", [&] { service = &AddService(withHighlights); });
        return *service;
    }

    // Volumes of the recorded plays in the order heard, from all sources together; clear plays
    // first to look at later ones alone.
    std::vector<float> Volumes() const {
        std::vector<float> volumes;
        for (const Play& play : plays)
            volumes.push_back(play.volume);
        return volumes;
    }

    AudioClip* coinClip = nullptr;
    AudioClip* rewardedClip = nullptr;
    AudioClip* gameOverClip = nullptr;
    AudioClip* musicClip = nullptr;
    std::vector<Play> plays;
    // Collects the status events as text such as "MusicStatusChanged(true)", in the order raised.
    Recorder status;

private:
    // The subscriptions are declared last and so destroyed first, before the records their
    // callbacks write to.
    engine::Subscription m_Played;
    engine::Subscription m_Music;
    engine::Subscription m_Sound;
};

// ---------------------------------------------------------------------------------------------
// Effects

TEST_F(SoundServiceTest, EightPlaysOfOneSlotInAFrameShareTheVolumeAndTheEighthIsDropped) {
    auto& service = LoadService();
    for (int i = 0; i < 8; ++i)
        service.PlaySound(service.coin);

    // The limit is seven overlapping plays. Asserting the size first also keeps the indexed checks
    // below within the vector.
    ASSERT_EQ(plays.size(), 7u);
    for (std::size_t i = 0; i < plays.size(); ++i) {
        SCOPED_TRACE(fmt::format("play {}", i + 1));
        EXPECT_EQ(plays[i].source, "Effects");
        EXPECT_EQ(plays[i].clip, "coin");
        EXPECT_TRUE(plays[i].oneShot);
        // The nth overlapping play gets 1/n of the volume: 1, 0.5, 0.333 and so on, down to about
        // 0.143 for the seventh.
        EXPECT_FLOAT_EQ(plays[i].volume, 1.0f / static_cast<float>(i + 1));
    }
    // The dropped play is not counted either; if it were, the count would read 8 here.
    EXPECT_EQ(service.coin.simultaneousPlayCount, 7);
    // Dropping a play is silent.
    EXPECT_TRUE(log.entries().empty());
}

struct VolumeCase {
    const char* name;
    bool autoScaleVolume;
    // The volume of a lone play. With scaling on, it is divided by the number of overlapping
    // plays, so 0.6 gives 0.6, 0.3 and 0.2; with scaling off, it is used as it is.
    float maxVolumeScale;
    std::vector<float> volumes;  // of three overlapping plays
};

// GoogleTest prints parameters through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const VolumeCase& c) {
    return out << c.name;
}

class SoundServiceVolumeTest : public SoundServiceTest,
                               public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundServiceVolumeTest, OverlappingPlaysOfASlotUseTheirVolumeRule) {
    auto& service = LoadService();
    for (int i = 0; i < 3; ++i)
        service.PlaySound(service.coin, false, GetParam().autoScaleVolume,
                          GetParam().maxVolumeScale);

    const std::vector<float> volumes = Volumes();
    // Has to hold before the loop, which indexes both lists together.
    ASSERT_EQ(volumes.size(), GetParam().volumes.size());
    for (std::size_t i = 0; i < volumes.size(); ++i)
        EXPECT_FLOAT_EQ(volumes[i], GetParam().volumes[i]) << "play " << i + 1;
}

// The closing lambda turns a case's name into part of the test name, so names must be unique in
// the table and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rules, SoundServiceVolumeTest,
    ::testing::Values(VolumeCase{"ScaledFromFull", true, 1.0f, {1.0f, 0.5f, 1.0f / 3}},
                      VolumeCase{"ScaledFromAReducedMaximum", true, 0.6f, {0.6f, 0.3f, 0.2f}},
                      VolumeCase{"UnscaledStayAtTheMaximum", false, 0.8f, {0.8f, 0.8f, 0.8f}},
                      VolumeCase{"UnscaledAtFull", false, 1.0f, {1.0f, 1.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundServiceTest, SlotIsFreeAgainAfterSevenTenthsOfTheClipInGameTime) {
    auto& service = LoadService();
    for (int i = 0; i < 7; ++i)
        service.PlaySound(service.coin);

    // 0.7 x 0.3 s = 0.21 s: still counted after 0.2 s, free by 0.22 s, before the clip ends.
    Frames(20, 0.01);
    EXPECT_EQ(service.coin.simultaneousPlayCount, 7);
    Frames(2, 0.01);
    EXPECT_EQ(service.coin.simultaneousPlayCount, 0);

    plays.clear();
    service.PlaySound(service.coin);
    // With the slot empty again, a new play counts as the first and gets the full volume.
    EXPECT_EQ(Volumes(), std::vector<float>{1.0f});
}

TEST_F(SoundServiceTest, EachPlayFreesItsOwnShareOfTheSlot) {
    auto& service = LoadService();
    service.PlaySound(service.coin);
    // The second play starts at 0.10 s, so its wait ends at 0.31 s, while the first one's ends at
    // 0.21 s. The 12 frames that follow stop at 0.22 s, between the two.
    Frames(10, 0.01);
    service.PlaySound(service.coin);
    Frames(12, 0.01);  // the first play's wait is over, the second's is not

    EXPECT_EQ(service.coin.simultaneousPlayCount, 1);
    plays.clear();
    service.PlaySound(service.coin);
    // One play is still counted, so the new one is the second and gets half. A single timer for
    // the whole slot would give another value.
    EXPECT_EQ(Volumes(), std::vector<float>{0.5f});
}

TEST_F(SoundServiceTest, SlotStaysCountedWhileTheTimeScaleIsZero) {
    auto& service = LoadService();
    for (int i = 0; i < 7; ++i)
        service.PlaySound(service.coin);

    // The 100 frames would cover 10 s at normal speed, far beyond the 0.21 s wait, but with a
    // scale of zero no game time passes.
    engine.set_timeScale(0);
    Frames(100, 0.1);
    EXPECT_EQ(service.coin.simultaneousPlayCount, 7);
    service.PlaySound(service.coin);
    // Still the first seven: the play tried during the stop was dropped because the slot was full.
    EXPECT_EQ(plays.size(), 7u);

    engine.set_timeScale(1);
    // These frames together have to last longer than 0.21 s of game time for the waits to end.
    Frames(8);
    EXPECT_EQ(service.coin.simultaneousPlayCount, 0);
}

TEST_F(SoundServiceTest, CountIsPerSlotAndSharedByEveryWayOfStartingAPlay) {
    auto& service = LoadService();
    {
        // Made but never started: it neither plays nor counts.
        engine::Routine unused = service.CRPlaySound(&service.coin);
    }
    EXPECT_EQ(service.coin.simultaneousPlayCount, 0);
    EXPECT_TRUE(plays.empty());

    // A caller starting the play routine on the service itself shares the slot's count.
    service.StartRoutine(service.CRPlaySound(&service.coin));
    service.PlaySound(service.coin);
    // The second value is 0.5 because PlaySound sees the play that the routine counted before it.
    EXPECT_EQ(Volumes(), (std::vector<float>{1.0f, 0.5f}));
    EXPECT_EQ(service.coin.simultaneousPlayCount, 2);

    // A full slot leaves the others alone.
    for (int i = 0; i < 5; ++i)
        service.PlaySound(service.coin);
    plays.clear();
    service.PlaySound(service.rewarded);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "rewarded");
    // The coin slot now holds two plus five plays and is full, yet the other slot still starts
    // from its own count of zero.
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
    EXPECT_EQ(service.rewarded.simultaneousPlayCount, 1);
}

struct SourceCase {
    const char* name;
    // Passed as the second argument of PlaySound, which asks for the highlights source.
    bool flagged;
    bool withHighlights;
    const char* source;
};

std::ostream& operator<<(std::ostream& out, const SourceCase& c) {
    return out << c.name;
}

class SoundServiceSourceTest : public SoundServiceTest,
                               public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SoundServiceSourceTest, PlayGoesToTheSourceItsKindAsksFor) {
    auto& service = LoadService(GetParam().withHighlights);
    service.PlaySound(service.coin, GetParam().flagged);

    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].source, GetParam().source);
    // Falling back to the effects source is normal behaviour and logs nothing.
    EXPECT_TRUE(log.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SoundServiceSourceTest,
    ::testing::Values(SourceCase{"PlainPlay", false, true, "Effects"},
                      SourceCase{"FlaggedPlay", true, true, "Highlights"},
                      SourceCase{"FlaggedPlayWithoutItsSourceFallsBack", true, false, "Effects"},
                      SourceCase{"PlainPlayWithoutTheFlaggedSource", false, false, "Effects"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundServiceTest, FlaggedPlayFallsBackWhenItsSourceIsDestroyed) {
    auto& service = LoadService();
    // The reference was set and then lost its object. The service must treat that like one that
    // was never set.
    engine::DestroyImmediate(service.specialSfxSource->gameObject());

    service.PlaySound(service.coin, true);

    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].source, "Effects");
}

// ---------------------------------------------------------------------------------------------
// Music and sound choices

TEST_F(SoundServiceTest, FirstLaunchLeavesMusicAndSoundOnAndStoresBoth) {
    auto& service = LoadService();

    EXPECT_FALSE(service.IsMusicOff());
    EXPECT_FALSE(service.IsSoundOff());
    // HasKey shows that the service wrote the values; reading a number alone could not tell a
    // stored choice from a default.
    ASSERT_TRUE(PlayerPrefs::HasKey("MusicPreference"));
    ASSERT_TRUE(PlayerPrefs::HasKey("SoundPreference"));
    EXPECT_EQ(PlayerPrefs::GetInt("MusicPreference"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundPreference"), 1);
    EXPECT_FALSE(service.bgmSource->mute());
    EXPECT_FALSE(service.sfxSource->mute());
    EXPECT_FALSE(service.specialSfxSource->mute());
    // Writing back what a missing key already read as is no change.
    EXPECT_TRUE(status.calls.empty());
    // The service does not start music by itself; that takes a PlayMusic call.
    EXPECT_EQ(service.musicState, PlayingState::Stopped);
}

struct StoredCase {
    const char* name;
    // Stored numbers: 1 means on and 0 means off, for sound as well.
    int music;
    int sound;
};

std::ostream& operator<<(std::ostream& out, const StoredCase& c) {
    return out << c.name;
}

class SoundServiceStoredTest : public SoundServiceTest,
                               public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SoundServiceStoredTest, StoredChoicesAreAppliedWhenTheServiceStarts) {
    // Written before the service is loaded, because it reads the choices when it starts.
    PlayerPrefs::SetInt("MusicPreference", GetParam().music);
    PlayerPrefs::SetInt("SoundPreference", GetParam().sound);

    auto& service = LoadService();

    EXPECT_EQ(service.IsMusicOff(), GetParam().music == 0);
    EXPECT_EQ(service.IsSoundOff(), GetParam().sound == 0);
    EXPECT_EQ(service.bgmSource->mute(), GetParam().music == 0);
    EXPECT_EQ(service.sfxSource->mute(), GetParam().sound == 0);
    EXPECT_EQ(service.specialSfxSource->mute(), GetParam().sound == 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MusicPreference"), GetParam().music);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundPreference"), GetParam().sound);
    // Applying what is already stored is not a change, so listeners hear nothing.
    EXPECT_TRUE(status.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Choices, SoundServiceStoredTest,
                         ::testing::Values(StoredCase{"BothOn", 1, 1}, StoredCase{"MusicOff", 0, 1},
                                           StoredCase{"SoundOff", 1, 0},
                                           StoredCase{"BothOff", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundServiceTest, NewServiceStartsMutedWhenTheStoredSoundIsOffEvenWithoutItsThirdSource) {
    PlayerPrefs::SetInt("SoundPreference", 0);
    auto& service = LoadService(false);

    // The missing third source must not stop the mute from reaching the one that is there, nor
    // cause a log line.
    EXPECT_TRUE(service.sfxSource->mute());
    EXPECT_TRUE(log.entries().empty());
}

// One switch of the service: music or sound.
struct Channel {
    const char* name;
    const char* key;
    const char* event;
    // Functions stand in for the service's methods so that the same two test bodies cover both
    // switches.
    std::function<void(SoundManager&, bool)> set;
    std::function<bool(SoundManager&)> isOff;
    // Looked up when called, since the sources do not exist until a service is loaded. The
    // pointers are valid as long as those sources live.
    std::function<std::vector<AudioSource*>(SoundManager&)> sources;
};

std::ostream& operator<<(std::ostream& out, const Channel& c) {
    return out << c.name;
}

class SoundServiceChannelTest : public SoundServiceTest,
                                public ::testing::WithParamInterface<Channel> {};

TEST_P(SoundServiceChannelTest, SwitchingRaisesOnlyWhenTheStoredChoiceChanges) {
    const Channel& channel = GetParam();
    auto& service = LoadService();
    // True when the channel's sources all have the wanted mute; one that differs is enough to
    // fail.
    auto allMuted = [&](bool muted) {
        for (AudioSource* source : channel.sources(service)) {
            if (source->mute() != muted)
                return false;
        }
        return true;
    };

    channel.set(service, false);
    EXPECT_EQ(status.calls, std::vector<std::string>{fmt::format("{}(false)", channel.event)});
    EXPECT_EQ(PlayerPrefs::GetInt(channel.key), 0);
    EXPECT_TRUE(channel.isOff(service));
    EXPECT_TRUE(allMuted(true));

    status.clear();
    // Repeating the same choice raises no event, but the sources must still be muted afterwards.
    channel.set(service, false);
    EXPECT_TRUE(status.calls.empty());
    EXPECT_TRUE(allMuted(true));

    channel.set(service, true);
    EXPECT_EQ(status.calls, std::vector<std::string>{fmt::format("{}(true)", channel.event)});
    EXPECT_EQ(PlayerPrefs::GetInt(channel.key), 1);
    EXPECT_FALSE(channel.isOff(service));
    EXPECT_TRUE(allMuted(false));
}

TEST_P(SoundServiceChannelTest, SwitchingOnAgainRestoresAMuteSetFromOutside) {
    const Channel& channel = GetParam();
    auto& service = LoadService();
    // Mutes the sources behind the service's back: the stored choice still says on.
    for (AudioSource* source : channel.sources(service))
        source->set_mute(true);

    channel.set(service, true);

    // The stored choice did not change, so there is no event, yet the mute is lifted. Setting the
    // mute must therefore not depend on the choice having changed.
    EXPECT_TRUE(status.calls.empty());
    for (AudioSource* source : channel.sources(service))
        EXPECT_FALSE(source->mute()) << source->gameObject().name();
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SoundServiceChannelTest,
    ::testing::Values(
        Channel{"Music", "MusicPreference", "MusicStatusChanged",
                [](SoundManager& s, bool on) { s.SetMusicOn(on); },
                [](SoundManager& s) { return s.IsMusicOff(); },
                [](SoundManager& s) { return std::vector<AudioSource*>{s.bgmSource.get()}; }},
        Channel{"Sound", "SoundPreference", "SoundStatusChanged",
                [](SoundManager& s, bool on) { s.SetSoundOn(on); },
                [](SoundManager& s) { return s.IsSoundOff(); },
                [](SoundManager& s) {
                    // Both pointers are set because the channel tests load the service with its
                    // highlights source.
                    return std::vector<AudioSource*>{s.sfxSource.get(), s.specialSfxSource.get()};
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundServiceTest, SwitchesLeaveEachOtherAlone) {
    auto& service = LoadService();
    service.SetMusicOn(false);
    EXPECT_FALSE(service.IsSoundOff());
    EXPECT_FALSE(service.sfxSource->mute());

    service.SetSoundOn(false);
    service.SetMusicOn(true);
    // Switching the music back on must not lift the sound's mute or change its stored choice.
    EXPECT_TRUE(service.IsSoundOff());
    EXPECT_FALSE(service.bgmSource->mute());
}

TEST_F(SoundServiceTest, ToggleSoundFlipsTheStoredChoice) {
    auto& service = LoadService();

    service.ToggleSound();
    EXPECT_TRUE(service.IsSoundOff());
    EXPECT_TRUE(service.sfxSource->mute());
    EXPECT_TRUE(service.specialSfxSource->mute());

    service.ToggleSound();
    EXPECT_FALSE(service.IsSoundOff());
    EXPECT_FALSE(service.sfxSource->mute());
    // One event per toggle, in order, since both of them changed the stored choice.
    EXPECT_EQ(status.calls,
              (std::vector<std::string>{"SoundStatusChanged(false)", "SoundStatusChanged(true)"}));
}

// Lets a table list music calls as plain values, which Apply then turns into calls on the service.
enum class MusicCall { Play, PlayOnce, Pause, Resume, Stop };

void Apply(SoundManager& service, MusicCall call) {
    switch (call) {
        case MusicCall::Play:
            return service.PlayMusic(service.background);
        case MusicCall::PlayOnce:
            // The false turns looping off; the plain Play case uses the default, which loops.
            return service.PlayMusic(service.background, false);
        case MusicCall::Pause:
            return service.PauseMusic();
        case MusicCall::Resume:
            return service.ResumeMusic();
        case MusicCall::Stop:
            return service.StopMusic();
    }
}

struct ToggleCase {
    const char* name;
    // Calls made after the choice is set and before the toggle.
    std::vector<MusicCall> setUp;
    // The choice before the toggle, so the outcome expected afterwards is its opposite.
    bool musicOn;
    PlayingState stateAfter;
    bool playingAfter;
};

std::ostream& operator<<(std::ostream& out, const ToggleCase& c) {
    return out << c.name;
}

class SoundServiceToggleTest : public SoundServiceTest,
                               public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SoundServiceToggleTest, ToggleMusicFlipsTheChoiceAndPausesOrResumesOnlyWhenItShould) {
    const ToggleCase& c = GetParam();
    auto& service = LoadService();
    // The choice comes first, so a case can start music while it is switched off: the source then
    // plays muted, as "OnWhilePlayingKeepsPlaying" needs.
    service.SetMusicOn(c.musicOn);
    for (MusicCall call : c.setUp)
        Apply(service, call);
    // Drops the event raised when the case switched the music off, leaving just what the toggle
    // raises.
    status.clear();

    service.ToggleMusic();

    // The toggle flips the choice, so music that was on before must read as off now, and the other
    // way round.
    EXPECT_EQ(service.IsMusicOff(), c.musicOn);
    EXPECT_EQ(service.bgmSource->mute(), c.musicOn);
    EXPECT_EQ(status.calls,
              std::vector<std::string>{fmt::format("MusicStatusChanged({})", !c.musicOn)});
    EXPECT_EQ(service.musicState, c.stateAfter) << ToString(service.musicState);
    EXPECT_EQ(service.bgmSource->isPlaying(), c.playingAfter);
}

// Switching off pauses music that is playing, and switching on resumes music that is paused, even
// when PauseMusic paused it. In the other combinations the playing state stays as it was; stopped
// music in particular is not started.
INSTANTIATE_TEST_SUITE_P(
    States, SoundServiceToggleTest,
    ::testing::Values(
        ToggleCase{"OffWhileStopped", {}, true, PlayingState::Stopped, false},
        ToggleCase{"OnWhileStopped", {}, false, PlayingState::Stopped, false},
        ToggleCase{"OffWhilePlayingPauses", {MusicCall::Play}, true, PlayingState::Paused, false},
        ToggleCase{
            "OnWhilePlayingKeepsPlaying", {MusicCall::Play}, false, PlayingState::Playing, true},
        ToggleCase{"OffWhilePausedStaysPaused",
                   {MusicCall::Play, MusicCall::Pause},
                   true,
                   PlayingState::Paused,
                   false},
        ToggleCase{"OnWhilePausedResumes",
                   {MusicCall::Play, MusicCall::Pause},
                   false,
                   PlayingState::Playing,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

struct MusicCase {
    const char* name;
    std::vector<MusicCall> calls;
    PlayingState state;
    // Checked on the source itself, so the service's own state and what is really playing cannot
    // drift apart unnoticed.
    bool playing;
};

std::ostream& operator<<(std::ostream& out, const MusicCase& c) {
    return out << c.name;
}

class SoundServiceMusicTest : public SoundServiceTest,
                              public ::testing::WithParamInterface<MusicCase> {};

TEST_P(SoundServiceMusicTest, MusicStateFollowsTheCalls) {
    auto& service = LoadService();
    for (MusicCall call : GetParam().calls)
        Apply(service, call);

    EXPECT_EQ(service.musicState, GetParam().state) << ToString(service.musicState);
    EXPECT_EQ(service.bgmSource->isPlaying(), GetParam().playing);
}

// The table fixes the transitions: pausing acts on playing music, resuming on paused music, and
// stopping ends both. Calls that do not fit the state are ignored, so Play, Pause, Stop, Resume
// ends as Stopped, because the stop also forgets the pause.
INSTANTIATE_TEST_SUITE_P(
    Calls, SoundServiceMusicTest,
    ::testing::Values(
        MusicCase{"NothingYet", {}, PlayingState::Stopped, false},
        MusicCase{"Play", {MusicCall::Play}, PlayingState::Playing, true},
        MusicCase{"PauseWhileStopped", {MusicCall::Pause}, PlayingState::Stopped, false},
        MusicCase{"ResumeWhileStopped", {MusicCall::Resume}, PlayingState::Stopped, false},
        MusicCase{"ResumeWhilePlaying",
                  {MusicCall::Play, MusicCall::Resume},
                  PlayingState::Playing,
                  true},
        MusicCase{"Pause", {MusicCall::Play, MusicCall::Pause}, PlayingState::Paused, false},
        MusicCase{"PauseTwice",
                  {MusicCall::Play, MusicCall::Pause, MusicCall::Pause},
                  PlayingState::Paused,
                  false},
        MusicCase{"Resume",
                  {MusicCall::Play, MusicCall::Pause, MusicCall::Resume},
                  PlayingState::Playing,
                  true},
        MusicCase{"Stop", {MusicCall::Play, MusicCall::Stop}, PlayingState::Stopped, false},
        MusicCase{"StopWhilePaused",
                  {MusicCall::Play, MusicCall::Pause, MusicCall::Stop},
                  PlayingState::Stopped,
                  false},
        MusicCase{"ResumeAfterStop",
                  {MusicCall::Play, MusicCall::Pause, MusicCall::Stop, MusicCall::Resume},
                  PlayingState::Stopped,
                  false},
        MusicCase{"PlayAgainAfterStop",
                  {MusicCall::Play, MusicCall::Stop, MusicCall::Play},
                  PlayingState::Playing,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundServiceTest, PlayMusicPutsTheMusicSlotOnTheMusicSource) {
    auto& service = LoadService();

    service.PlayMusic(service.background);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].source, "Music");
    EXPECT_EQ(plays[0].clip, "background");
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_EQ(service.bgmSource->clip(), musicClip);
    EXPECT_TRUE(service.bgmSource->loop());

    // PlayMusic accepts another slot too. It replaces the clip and the loop setting left by the
    // call before, so the looping background does not carry over.
    service.PlayMusic(service.coin, false);
    EXPECT_EQ(service.bgmSource->clip(), coinClip);
    EXPECT_FALSE(service.bgmSource->loop());
    EXPECT_EQ(service.musicState, PlayingState::Playing);
}

TEST_F(SoundServiceTest, MusicStartedBySceneDataLeavesTheStateStopped) {
    SoundManager* service = nullptr;
    // The source is set up inside the builder because playOnAwake has to be in place before the
    // source wakes.
    LoadScene("Boot", [&] {
        service = &AddService();
        service->bgmSource->set_clip(musicClip);
        service->bgmSource->set_loop(true);
        service->bgmSource->playOnAwake = true;
    });

    EXPECT_TRUE(service->bgmSource->isPlaying());
    // The state follows calls to the service, and here the source started on its own.
    EXPECT_EQ(service->musicState, PlayingState::Stopped);

    // So toggling the music off mutes it but does not pause it.
    service->ToggleMusic();
    EXPECT_TRUE(service->bgmSource->mute());
    EXPECT_TRUE(service->bgmSource->isPlaying());
}

// ---------------------------------------------------------------------------------------------
// Lifetime

TEST_F(SoundServiceTest, SecondServiceInALaterSceneIsDestroyedAtOnceAndTheFirstCarriesOn) {
    auto& first = LoadService();
    Ref<SoundManager> firstRef(first);
    // Puts three plays in the slot and music on the source, so the checks after the load can tell
    // the old service from a fresh one.
    for (int i = 0; i < 3; ++i)
        first.PlaySound(first.coin);
    first.PlayMusic(first.background);
    plays.clear();
    status.clear();

    Ref<SoundManager> second;
    Ref<AudioSource> secondEffects;
    // Optional, so that a probe that did not run can be told apart from one that found the service
    // gone.
    std::optional<bool> secondAliveAfterItsCreation;
    LoadScene("Level", [&] {
        auto& service = AddService();
        second = Ref<SoundManager>(service);
        // Kept to show that the newcomer's child sources are destroyed along with it.
        secondEffects = service.sfxSource;
        // The callback is assigned after AddComponent returns, which works because components made
        // in a scene builder wake after the builder has finished. The probe is created last so
        // that it wakes after the newcomer.
        GameObject::Create("Probe").AddComponent<AwakeProbe>().onAwake = [&] {
            secondAliveAfterItsCreation = static_cast<bool>(second);
        };
    });

    // Must come before the dereference below, which needs a value.
    ASSERT_TRUE(secondAliveAfterItsCreation.has_value());
    EXPECT_FALSE(*secondAliveAfterItsCreation);
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondEffects);
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(SoundManager::Instance(), &first);
    // A newcomer that took over, or reset the slots, would leave 0 here instead of 3.
    EXPECT_EQ(first.coin.simultaneousPlayCount, 3);
    EXPECT_EQ(first.musicState, PlayingState::Playing);
    EXPECT_TRUE(first.bgmSource->isPlaying());
    EXPECT_FALSE(first.bgmSource->mute());
    // The newcomer never reached its first frame, so it applied no stored choices.
    EXPECT_TRUE(status.calls.empty());
    EXPECT_TRUE(plays.empty());

    // The first service's plays were not cut short by the load: their waits still end.
    Frames(8);
    EXPECT_EQ(first.coin.simultaneousPlayCount, 0);
    first.PlaySound(first.coin);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
}

TEST_F(SoundServiceTest, ServiceIsKeptAcrossSceneLoads) {
    Ref<SoundManager> service(LoadService());
    // Two loads in a row, so that surviving a single change of scene is not enough to pass.
    LoadScene("Menu", [] {});
    LoadScene("Level", [] {});

    ASSERT_TRUE(service);
    EXPECT_EQ(SoundManager::Instance(), service.get());
    // The object has moved out of the boot scene into the engine's kept scene, which is why the
    // loads do not take it away.
    EXPECT_EQ(service->gameObject().scene(), &engine.keptScene());
}

}  // namespace
