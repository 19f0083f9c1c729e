// Texts and pictures shown over time: the label's fades and typing, the credits roll, the
// message zone, the pop-up picture and its level-up, and floating damage numbers.

#include "Scripts/Messages/CreditsTextEffect.h"
#include "Scripts/Messages/DisplayTextOnZoneEnter.h"
#include "Scripts/Messages/EventSpriteMessageSystem.h"
#include "Scripts/Messages/SpawnDamagerNumbers.h"
#include "Scripts/Messages/TextEffects.h"
#include "Scripts/OpenWorldSystem/LevelAndXpSystem/InfiniteLevelUpSystem.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "support/EngineTest.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Audio.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>
#include "engine/ui/Canvas.h"

namespace {
using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;

// Common ground for the fixtures below: a sound service, a bare label and one frame length. The
// service is added only by scenes that need it, so its absence can be tested too.
class MessagesTest : public testsupport::EngineTest {
protected:
    /// The sound service with its music playing, as the splash scene leaves it.
    _Vantrel::SoundManager& SoundService() {
        GameObject& object = GameObject::Create("SoundManager");
        auto& music =
            GameObject::Create("Music", &object.transform()).AddComponent<engine::AudioSource>();
        auto& sound = object.AddComponent<_Vantrel::SoundManager>();
        sound.bgmSource = music;
        sound.sfxSource =
            GameObject::Create("Effects", &object.transform()).AddComponent<engine::AudioSource>();
        sound.rewarded.clip = &engine.CreateAsset<engine::AudioClip>("fanfare", 1.0f);
        return sound;
    }

    engine::Text& Label(const std::string& name = "Label") {
        return GameObject::Create(name).AddComponent<engine::Text>();
    }

    // Four frames make a second, and a quarter is exact in binary, so the summed times carry no
    // rounding error.
    static constexpr double kFrame = 0.25;
};

// ---------------------------------------------------------------------------------------------
// The label's effects

class TextEffectsTest : public MessagesTest {
protected:
    // The label is assigned inside the scene builder, so the effect already has it when it starts
    // during the load.
    TextEffectsTest() {
        LoadScene("Play", [this] {
            sound = &SoundService();
            label = &Label();
            effects = &label->gameObject().AddComponent<TextEffects>();
            effects->textLabel = label;
        });
    }

    float Alpha() const { return label->color.a; }

    _Vantrel::SoundManager* sound = nullptr;
    engine::Text* label = nullptr;
    TextEffects* effects = nullptr;
};

TEST_F(TextEffectsTest, FadesTheLabelInAsItStartsAndMutesTheMusic) {
    // The first frame set it transparent.
    EXPECT_EQ(Alpha(), 0);
    EXPECT_TRUE(sound->bgmSource->mute());
    std::vector<float> alphas;
    for (int i = 0; i < 9; ++i) {
        Frames(1, kFrame);
        alphas.push_back(Alpha());
    }
    // The fade takes 2 s, so the alpha is the elapsed time over two: 0.25 / 2 after the first
    // frame, 1 / 2 after the fourth and 1.75 / 2 after the seventh.
    EXPECT_NEAR(alphas[0], 0.125f, 1e-4f);
    EXPECT_NEAR(alphas[3], 0.5f, 1e-4f);
    EXPECT_NEAR(alphas[6], 0.875f, 1e-4f);
    EXPECT_EQ(alphas[7], 1);  // 2 s have passed
    EXPECT_EQ(alphas[8], 1);
}

TEST_F(TextEffectsTest, TheMusicComesBackWhenTheLabelGoes) {
    ASSERT_TRUE(sound->bgmSource->mute());
    // Without this the service would be destroyed along with the scene, and the last check would
    // read a dangling pointer.
    engine::DontDestroyOnLoad(sound->gameObject());
    Frames(3, kFrame);
    EXPECT_TRUE(sound->bgmSource->mute());  // for as long as the label stands
    // Loading an empty scene destroys the label, which is what gives the music back.
    LoadScene("Next", [] {});
    EXPECT_FALSE(sound->bgmSource->mute());
}

TEST_F(TextEffectsTest, AFadeOutHalfWayThroughAFadeInGoesFromTheAlphaReachedOverTheWholeTime) {
    Frames(4, kFrame);
    const float reached = Alpha();
    EXPECT_NEAR(reached, 0.5f, 1e-4f);
    effects->StartFadeOut();
    // Starting the fade-out changes nothing by itself; a jump to full alpha first would show here.
    EXPECT_EQ(Alpha(), reached);
    Frames(4, kFrame);
    // One of the two seconds has passed, so half of 0.5 is left. At the speed of a full fade the
    // label would already be gone.
    EXPECT_NEAR(Alpha(), reached / 2, 1e-4f);
    Frames(3, kFrame);
    EXPECT_GT(Alpha(), 0);
    Frames(1, kFrame);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(TextEffectsTest, AFadeInAlwaysStartsFromTransparent) {
    // 2.5 s is past the end of the opening fade, so the label is fully visible before the restart.
    Frames(10, kFrame);
    ASSERT_EQ(Alpha(), 1);
    effects->StartFadeIn();
    // Unlike the fade-out, this drops the alpha to 0 within the call, even from full view.
    EXPECT_EQ(Alpha(), 0);
    Frames(4, kFrame);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
}

TEST_F(TextEffectsTest, TypesACharacterAnIntervalNeverHalfOfOneAndLeavesTheAlphaAlone) {
    // Lets the opening fade finish first, so the alpha of 1 at the end shows that typing does not
    // touch it.
    Frames(10, kFrame);
    // One interval equals one frame here, so each frame brings one character.
    effects->typewriterSpeed = 0.25f;
    label->set_text("old");
    effects->StartTypewriterEffect("d\xC3\xA9n");  // "dén": its é is two bytes
    std::vector<std::string> shown = {label->text()};
    for (int i = 0; i < 4; ++i) {
        Frames(1, kFrame);
        shown.push_back(label->text());
    }
    // The old text is cleared by the call itself, and the first character waits a whole interval.
    // The fourth frame finds nothing left to type.
    EXPECT_THAT(shown, ElementsAre("", "d", "d\xC3\xA9", "d\xC3\xA9n", "d\xC3\xA9n"));
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(TextEffectsTest, TypesAtTheDefaultSpeed) {
    Frames(10, kFrame);
    effects->StartTypewriterEffect("abc");
    std::vector<std::string> shown = {label->text()};
    for (int i = 0; i < 4; ++i) {
        // Two frames of 0.05 s bring one character, which pins the default at a tenth of a second
        // each.
        Frames(2, 0.05);
        shown.push_back(label->text());
    }
    EXPECT_THAT(shown, ElementsAre("", "a", "ab", "abc", "abc"));
}

TEST_F(TextEffectsTest, StartingAnEffectStopsTheOneBeforeAndStoppingLeavesTheLabelAsItStands) {
    Frames(10, kFrame);
    effects->typewriterSpeed = 0.25f;
    effects->StartTypewriterEffect("abcdef");
    Frames(2, kFrame);
    effects->StartFadeOut();  // the typing stops where it is
    // Had the typing gone on, these two frames would have made it "abcd".
    Frames(2, kFrame);
    EXPECT_EQ(label->text(), "ab");
    const float alpha = Alpha();
    effects->StopCurrentEffect();
    // The second call has no effect left to stop, and must leave the label alone just the same.
    effects->StopCurrentEffect();
    // Another second of fading would have taken the alpha from 0.75 to 0.25.
    Frames(4, kFrame);
    EXPECT_EQ(Alpha(), alpha);
    EXPECT_EQ(label->text(), "ab");

    // Typing an empty text still clears what was there, and does so at once.
    effects->StartTypewriterEffect("");
    EXPECT_EQ(label->text(), "");
}

TEST_F(MessagesTest, WithoutASoundServiceNothingIsMuted) {
    // No sound service is created in this scene, so the effect starts without finding one and must
    // not log an error over it.
    LoadScene("Play", [this] {
        engine::Text& label = Label();
        label.gameObject().AddComponent<TextEffects>().textLabel = label;
    });
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// ---------------------------------------------------------------------------------------------
// The credits

class CreditsTest : public MessagesTest {
protected:
    void Roll(std::vector<std::string> lines) {
        LoadScene("Credits", [this, lines] {
            label = &Label();
            // An unusual colour with an alpha below 1 shows that the fades aim at the label's own
            // colour and not at opaque white.
            label->color = {0.5f, 0.25f, 1, 0.8f};
            loading = &GameObject::Create("Loading");
            // Hidden at first, because its becoming active is how the tests recognise the end of
            // the roll.
            loading->SetActive(false);
            auto& credits = GameObject::Create("Credits").AddComponent<CreditsTextEffect>();
            credits.creditsTexts = lines;
            credits.displayText = label;
            credits.loadingLevel = loading;
        });
    }
    /// Runs until the loading object shows; the game seconds that took.
    double SecondsUntilLoading() {
        const double start = engine.time();
        // The limit of 400 frames, or 100 s, makes a roll that never ends fail the time check
        // instead of hanging the test.
        for (int i = 0; i < 400 && !loading->activeSelf(); ++i)
            Frames(1, kFrame);
        return engine.time() - start;
    }

    engine::Text* label = nullptr;
    GameObject* loading = nullptr;
};

TEST_F(CreditsTest, WithNoLinesTheLoadingObjectShowsAfterTwoSeconds) {
    Roll({});
    EXPECT_NEAR(SecondsUntilLoading(), 2, kFrame);
}

TEST_F(CreditsTest, EachLineFadesInToTheLabelsColourStandsFadesOutAndPauses) {
    Roll({"Story", "Music", "Thanks"});
    EXPECT_EQ(label->text(), "Story");
    EXPECT_EQ(label->color.a, 0);
    Frames(4, kFrame);  // half way in
    // One of two seconds gives half of the label's own 0.8.
    EXPECT_NEAR(label->color.a, 0.4f, 1e-4f);
    EXPECT_EQ(label->color.r, 0.5f);
    // Nine frames and not eight, because a fade of 2 s ends in the frame after its time.
    Frames(5, kFrame);  // in, and holding
    EXPECT_EQ(label->color, (engine::Color{0.5f, 0.25f, 1, 0.8f}));
    // Eight frames finish the hold and eight more the fade-out. The text stays on the transparent
    // label until the next line replaces it.
    Frames(16, kFrame);  // held 2 s, then out
    EXPECT_EQ(label->color.a, 0);
    EXPECT_EQ(label->text(), "Story");
    Frames(9, kFrame);  // the pause
    EXPECT_EQ(label->text(), "Music");
    // 8 s a line and 2 more, each fade ending in the frame after its time.
    EXPECT_NEAR(SecondsUntilLoading() + 34 * kFrame, 26 + 3 * 2 * kFrame, kFrame / 2);
    EXPECT_EQ(label->text(), "Thanks");
}

// ---------------------------------------------------------------------------------------------
// The message zone

class ZoneMessagesTest : public MessagesTest {
protected:
    // Without a label the zone's displayText stays null, which is the case the component has to
    // refuse. The messages are captured by value in the builder.
    void Build(std::vector<std::string> messages, bool withLabel = true) {
        LoadScene("Play", [this, messages, withLabel] {
            if (withLabel)
                label = &Label();
            GameObject& object = GameObject::Create("Zone");
            zoneCollider = &object.AddComponent<engine::SphereCollider>();
            zoneCollider->isTrigger = true;
            zone = &object.AddComponent<DisplayTextOnZoneEnter>();
            zone->displayText = label;
            zone->messagesToShow = messages;
            zone->onDialoguesFinished.AddListener([this] { ++finished; });
            // Walkers start far off, on kinematic bodies so the zone's trigger hears of them.
            GameObject& cub = GameObject::Create("Cub");
            cub.set_tag("Animal");
            cub.transform().set_position(kAway);
            cub.AddComponent<engine::Rigidbody>().isKinematic = true;
            animal = &cub.AddComponent<engine::SphereCollider>();
            GameObject& other = GameObject::Create("Player");
            other.set_tag("Player");
            other.transform().set_position(kAway);
            other.AddComponent<engine::Rigidbody>().isKinematic = true;
            player = &other.AddComponent<engine::SphereCollider>();
        });
    }
    static constexpr engine::Vector3 kAway{50, 0, 0};
    // Takes one frame from outside but two when the walker is already in the zone, which matters
    // wherever frames are counted afterwards.
    void Enter(engine::Collider& who) {
        if (who.transform().position() != kAway) {
            who.transform().set_position(kAway);  // out first, so it can walk in again
            Frames(1, kFrame);
        }
        who.transform().set_position(engine::Vector3::zero());
        Frames(1, kFrame);  // the contact lands, the fade-in starts
    }
    /// The label's text and alpha after each of `frames` frames.
    std::vector<std::string> Watch(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1, kFrame);
            // to_string writes six decimals, so a value such as 0.250000 is cut, not rounded, to
            // "0.25". An empty text leaves just the leading space.
            seen.push_back(label->text() + " " + std::to_string(label->color.a).substr(0, 4));
        }
        return seen;
    }

    engine::Text* label = nullptr;
    engine::Collider* zoneCollider = nullptr;
    engine::Collider* animal = nullptr;
    engine::Collider* player = nullptr;
    DisplayTextOnZoneEnter* zone = nullptr;
    int finished = 0;
};

TEST_F(ZoneMessagesTest, ShowsEachMessageInTurnWhenTheAnimalWalksIn) {
    Build({"One", "Two"});
    EXPECT_EQ(label->color.a, 0);
    Enter(*animal);
    EXPECT_TRUE(zone->alreadyDisplayed);
    // Fade in over a second (never quite to 1), stand 4 s, fade out, then the next.
    EXPECT_THAT(Watch(5), ElementsAre(" 0.25", " 0.50", " 0.75", "One 0.75", "One 0.75"));
    Watch(14);
    // The fade-out starts from full view, though the fade-in stopped short of it.
    EXPECT_THAT(Watch(6),
                ElementsAre("One 1.00", "One 0.75", "One 0.50", "One 0.25", " 0.00", " 0.25"));
    EXPECT_EQ(zone->currentMessageIndex, 1);
    // A message takes 24 frames, so the second one gets its text in frame 28; this brings the
    // count to 29.
    Watch(4);
    EXPECT_EQ(label->text(), "Two");
    EXPECT_EQ(finished, 0);
    // Frame 51 is past the end of the second message in frame 48.
    Watch(22);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(finished, 1);
    // Flag and index are both reset after the last message; without that a later entry could not
    // start from the first one.
    EXPECT_FALSE(zone->alreadyDisplayed);
    EXPECT_EQ(zone->currentMessageIndex, 0);

    // Walking in again plays them all again.
    Enter(*animal);
    Watch(4);
    EXPECT_EQ(label->text(), "One");
}

TEST_F(ZoneMessagesTest, AnotherEntryWhileItPlaysAndAnythingButTheAnimalChangeNothing) {
    Build({"One", "Two"});
    // The player's tag does not match, so the flag stays down although the contact is the same
    // kind.
    Enter(*player);
    EXPECT_FALSE(zone->alreadyDisplayed);
    Enter(*animal);
    Watch(8);
    // Stepping out and in again takes two frames, bringing the count to 10 while "One" still
    // stands.
    Enter(*animal);
    EXPECT_EQ(zone->currentMessageIndex, 0);
    EXPECT_EQ(label->text(), "One");
    // Frame 50 is past the regular end in frame 48. A restart at the second entry would not finish
    // before frame 58, and the count would still be 0.
    Watch(40);
    EXPECT_EQ(finished, 1);
}

TEST_F(ZoneMessagesTest, WithoutMessagesItFinishesAtOnceAndWaitsAgain) {
    Build({});
    Enter(*animal);
    // The finish is announced in the frame of the entry, with no fade or wait before it.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(zone->alreadyDisplayed);
    Enter(*animal);
    EXPECT_EQ(finished, 2);
}

TEST_F(ZoneMessagesTest, WithoutALabelItSaysSoAndStaysOff) {
    Build({"One"}, false);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Text UI component not assigned to the DisplayTextOnZoneEnter script!"));
    EXPECT_FALSE(zone->enabled());
    // Walking in afterwards must not start the messages either, as there is no label to write to.
    Enter(*animal);
    EXPECT_FALSE(zone->alreadyDisplayed);
}

TEST_F(ZoneMessagesTest, WithTimeStoppedTheFadeStandsStill) {
    Build({"One"});
    Enter(*animal);
    Frames(1, kFrame);
    engine::Time::set_timeScale(0);
    // Twenty frames would be 5 s at normal speed, enough to show the text. At scale 0 no game time
    // passes, so the fade keeps its first step.
    Frames(20, kFrame);
    EXPECT_EQ(label->color.a, 0.25f);
    EXPECT_EQ(label->text(), "");
}

// ---------------------------------------------------------------------------------------------
// The pop-up picture

class SpriteMessageTest : public MessagesTest {
protected:
    void Build(bool withPictures = true) {
        LoadScene("Play", [this, withPictures] {
            sound = &SoundService();
            GameObject& holder = GameObject::Create("Messages");
            image =
                &GameObject::Create("Picture", &holder.transform()).AddComponent<engine::Image>();
            // A picture is already there, so finding none after the load shows that the component
            // cleared it.
            image->sprite = &engine.CreateAsset<engine::Sprite>("Old");
            messages = &holder.AddComponent<EventSpriteMessageSystem>();
            messages->eventImage = image;
            if (withPictures)
                messages->sprites.emplace_back(levelUp);
        });
        // Subscribed after the load, so that sounds played while the scene starts are not counted.
        // Each entry is the game time of one sound.
        played = engine::AudioSource::played.Subscribe([this](const engine::AudioPlay& play) {
            sounds.push_back(engine.time());
            (void)play;
        });
    }
    float Scale() const { return image->transform().localScale().x; }
    /// Runs frames until `seconds` of game time have passed since `since`.
    void RunTo(double since, double seconds) {
        // Times are measured from a fixed start, so successive calls do not add up errors. The
        // small slack keeps rounding from costing an extra frame, and steps of 0.125 s land
        // exactly on the times asked for.
        while (engine.time() + 1e-9 < since + seconds)
            Frames(1, 0.125);
    }

    engine::Sprite& levelUp = engine.CreateAsset<engine::Sprite>("LevelUp");
    engine::Sprite& star = engine.CreateAsset<engine::Sprite>("Star");
    _Vantrel::SoundManager* sound = nullptr;
    engine::Image* image = nullptr;
    EventSpriteMessageSystem* messages = nullptr;
    engine::Subscription played;
    std::vector<double> sounds;
};

TEST_F(SpriteMessageTest, StartsEmptyAndScaledToItsInitialScale) {
    Build();
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(image->transform().localScale(), Vector3::zero());
    // The scale of zero and the missing sprite together leave nothing to see.
    EXPECT_FALSE(engine::IsShown(*image));
}

TEST_F(SpriteMessageTest, APictureBouncesUpStandsAndShrinksAway) {
    Build();
    const double start = engine.time();
    messages->ShowMessage(star);
    EXPECT_EQ(image->sprite, &star);
    RunTo(start, 0.25);
    // The pop lasts 0.5 s, so this is the ease at its middle.
    EXPECT_NEAR(Scale(), engine::Evaluate(engine::Ease::OutBounce, 0.5f), 1e-4f);
    RunTo(start, 0.5);
    EXPECT_EQ(Scale(), 1);
    // The hide waits 2 s from the pop, then shrinks it over half a second.
    RunTo(start, 2);
    EXPECT_EQ(Scale(), 1);
    RunTo(start, 2.25);
    // At half its time the shrink has already taken three quarters of the size, so the ease is not
    // linear.
    EXPECT_NEAR(Scale(), 0.25f, 1e-4f);  // the default ease, half way
    EXPECT_EQ(image->sprite, &star);
    RunTo(start, 2.5);
    EXPECT_EQ(Scale(), 0);
    // The picture is dropped only when the shrink is complete; at 2.25 s it was still there.
    EXPECT_EQ(image->sprite, nullptr);
}

TEST_F(SpriteMessageTest,
       ALevelUpSoundsAtOncePopsItsPictureUpAtThreeSecondsAndClearsAtFiveAndAHalf) {
    Build();
    const double start = engine.time();
    InfiniteLevelUpSystem::LevelUpActionEvent.Raise();
    // The sound falls at the very time of the event, as it is played within the Raise call.
    EXPECT_THAT(sounds, ElementsAre(start));
    // The last frame before the 3 s mark, where the picture must not have come up yet.
    RunTo(start, 2.875);
    EXPECT_NE(image->sprite, &levelUp);
    RunTo(start, 3.5);
    EXPECT_EQ(image->sprite, &levelUp);
    EXPECT_EQ(Scale(), 1);
    // The hide waits 2 s from the pop at 3 s, so the shrink runs from 5 to 5.5 s and is half way
    // here.
    RunTo(start, 5.25);
    EXPECT_LT(Scale(), 1);
    EXPECT_EQ(image->sprite, &levelUp);
    // One frame past 5.5 s, so the end of the shrink has surely been handled.
    RunTo(start, 5.625);
    EXPECT_EQ(Scale(), 0);
    EXPECT_EQ(image->sprite, nullptr);
}

TEST_F(SpriteMessageTest, TwoLevelUpsASecondApartPlayTwiceOverTheSameImage) {
    Build();
    const double start = engine.time();
    InfiniteLevelUpSystem::LevelUpActionEvent.Raise();
    RunTo(start, 1);
    InfiniteLevelUpSystem::LevelUpActionEvent.Raise();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NEAR(sounds[1] - sounds[0], 1, 1e-9);
    // The first event popped the picture at 3 s and the second pops it again at 4 s, before the
    // first hide at 5 s.
    RunTo(start, 4.25);
    EXPECT_EQ(image->sprite, &levelUp);  // popped up again at 4 s
    // The second hide ends at 6.5 s, so both runs are over and no tween may be left behind.
    RunTo(start, 7);
    EXPECT_EQ(Scale(), 0);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(engine.tweens().playingCount(), 0u);
}

TEST_F(SpriteMessageTest, ALevelUpWithoutPicturesStillSounds) {
    Build(false);
    const double start = engine.time();
    InfiniteLevelUpSystem::LevelUpActionEvent.Raise();
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no pictures"));
    // Runs past 5.5 s, so the delayed pop and hide would have had their turn and any error from
    // them would be in the log.
    RunTo(start, 6);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(Scale(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SpriteMessageTest, SwitchedOffItHearsNoLevelUp) {
    Build();
    messages->set_enabled(false);
    InfiniteLevelUpSystem::LevelUpActionEvent.Raise();
    EXPECT_TRUE(sounds.empty());
    // The event is static and outlives the component, so switching off has to remove the listener
    // and not just ignore the call.
    EXPECT_FALSE(InfiniteLevelUpSystem::LevelUpActionEvent.HasListeners());
    messages->set_enabled(true);
    InfiniteLevelUpSystem::LevelUpActionEvent.Raise();
    // Exactly one sound: a listener added twice on switching on again would give two.
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(MessagesTest, ADamageNumberFloatsUpWhereItsObjectStands) {
    auto& numbers = engine.CreateAsset<engine::DamageNumber>("Numbers");
    GameObject& enemy = GameObject::Create("Enemy");
    // Away from the origin, so a number spawned at the default position would be noticed.
    enemy.transform().set_position({1, 2, 3});
    auto& spawner = enemy.AddComponent<SpawnDamagerNumbers>();
    spawner.numberTemplate = numbers;
    spawner.SpawnNumber(12.5f);
    // The spawn creates a separate object, looked up by name. No frame has run yet, so its
    // position is read before it floats off.
    GameObject* shown = GameObject::Find("DamageNumber");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().position(), (Vector3{1, 2, 3}));
    auto* label = shown->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    // The text carries no padding zeros, so 12.5 does not become "12.500000".
    EXPECT_EQ(label->text(), "12.5");
    EXPECT_TRUE(engine::IsShown(*label));
}

}  // namespace
