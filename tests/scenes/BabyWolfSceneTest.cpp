// The young wolf's first level as scene data builds it: the tutorial taught by the player's
// keys and buttons, the mother's dialogue that stops time, the cutscene that takes the input
// away, skips what the cub has heard and gives the input back, and the message zone.

#include "GameSceneTest.h"

#include "Dialogue System/DialogueManager.h"
#include "Dialogue System/DialogueTrigger.h"
#include "Scripts/Tutorial/TutorialManager.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Timeline.h"
#include "engine/core/Time.h"
#include "engine/packages/animal/InputEvents.h"
#include "engine/packages/animal/Variables.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
using _Pelmora::TutorialManager;
using _Pelmora::TutorialStep;
using engine::GameObject;
using engine::LogLevel;

class BabyWolfSceneTest : public scenetests::GameSceneTest {
protected:
    BabyWolfSceneTest() {
        engine.LoadScene("baby_wolf1");
        Frames(4);  // the scene, its first frame and the tutorial's check
        tutorial = TutorialManager::Instance();
        input = engine::FindObjectOfType<engine::animal::InputEventListener>();
        director = engine::FindObjectOfType<engine::PlayableDirector>();
    }

    static GameObject& Named(const std::string& name) {
        GameObject* found = nullptr;
        engine::Engine::Current().ForEachObject([&](GameObject& object) {
            if (!found && object.name() == name)
                found = &object;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    /// The player (and the cub with it) walks into the zone named `zone`.
    void Walk(const std::string& zone) {
        auto* trigger = Named(zone).GetComponent<engine::Collider>();
        GameObject& player = Named("Player");
        player.transform().set_position(trigger->transform().position());
        Frames(1);  // the next physics step finds the player and the cub inside
    }

    void Press(engine::KeyCode key) {
        engine::Input::PressForNextFrame(key);
        Frames(1);
    }

    TutorialManager* tutorial = nullptr;
    engine::animal::InputEventListener* input = nullptr;
    engine::PlayableDirector* director = nullptr;
};

TEST_F(BabyWolfSceneTest, ThePlayersKeysAndButtonsTeachTheTutorialStepByStep) {
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->CurrentTutorialStep(), TutorialStep::Waiting);  // the welcome popup
    EXPECT_FALSE(Named("Hud").activeSelf());
    Click("Start");
    EXPECT_EQ(tutorial->CurrentTutorialStep(), TutorialStep::Joystick);
    Press(engine::KeyCode::UpArrow);
    EXPECT_EQ(tutorial->CurrentTutorialStep(), TutorialStep::DodgeR);
    Press(engine::KeyCode::Q);  // the other way: not this step's
    EXPECT_EQ(tutorial->CurrentTutorialStep(), TutorialStep::DodgeR);
    Press(engine::KeyCode::E);
    Press(engine::KeyCode::Q);
    EXPECT_EQ(tutorial->CurrentTutorialStep(), TutorialStep::Waiting);
    Frames(30);
    EXPECT_EQ(tutorial->CurrentTutorialStep(), TutorialStep::Jump);
    EXPECT_EQ(Named("HintAnimation").GetComponent<engine::Animator>()->GetInteger("AniIndex"), 4);
    EXPECT_EQ(Clickable("Fly"), nullptr);  // not taught yet
    Click("Jump");
    Frames(1);
    EXPECT_EQ(tutorial->CurrentTutorialStep(), TutorialStep::Fly);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TUTORIAL_STEP_SAVE_KEY"), 5);
    // Each action plays on the cub too.
    EXPECT_THAT(Named("WolfCub").GetComponent<engine::Animator>()->triggers,
                ::testing::ElementsAre("Move", "DodgeLeft", "DodgeRight", "DodgeLeft", "Jump"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BabyWolfSceneTest, TheMothersDialogueStopsTimeWhileItIsTypedAndContinued) {
    Click("Skip");
    Walk("MotherWolf");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    auto* manager = engine::FindObjectOfType<DialogueManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(engine::IsShown(*manager->dialogueText));
    Frames(40);
    EXPECT_EQ(manager->dialogueText->text(), "There you are, little one.");
    Click("Continue");
    Frames(60);
    Click("Continue");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Frames(7);  // the popup shuts
    EXPECT_FALSE(engine::IsShown(*manager->dialogueText));
    EXPECT_TRUE(engine.FindAsset<engine::animal::BoolVar>("MetMother")->Value());

    // A second dialogue opens at full height again. The player still stands in the zone (and
    // walking out would remove it), so the zone is asked again.
    Named("MotherWolf").GetComponent<DialogueTrigger>()->TriggerDialogue();
    EXPECT_TRUE(engine::IsShown(*manager->dialogueText));
}

TEST_F(BabyWolfSceneTest, TheCutsceneTakesTheInputAwayWaitsForThePlayerAndGivesItBack) {
    engine.FindAsset<engine::animal::BoolVar>("MetMother")->SetValue(false);
    Click("Skip");
    std::vector<std::string> clips;
    const auto started = director->clipStarted.Subscribe(
        [&](engine::PlayableDirector&, const engine::TimelineClip& clip) {
            clips.push_back(clip.displayName);
        });
    Walk("DenPath");
    Frames(1);
    EXPECT_FALSE(input->enabled());
    EXPECT_TRUE(Named("CutsceneCaption").activeSelf());
    EXPECT_FALSE(input->Raise("Jump"));
    EXPECT_NE(Clickable("Follow"), nullptr);
    Click("Follow");  // not waiting yet: nothing
    EXPECT_EQ(director->state(), engine::PlayableDirector::PlayState::Playing);
    Frames(130);
    EXPECT_EQ(director->state(), engine::PlayableDirector::PlayState::Paused);
    Click("Follow");
    Frames(40);
    EXPECT_TRUE(input->enabled());
    EXPECT_FALSE(Named("CutsceneCaption").activeSelf());
    EXPECT_TRUE(input->Raise("Jump"));
    EXPECT_EQ(director->state(), engine::PlayableDirector::PlayState::Stopped);
    // Not yet met: the greeting plays.
    EXPECT_THAT(clips, ::testing::Contains("\u25CF Greeting"));
}

TEST_F(BabyWolfSceneTest, HavingMetItsMotherTheCubSkipsTheGreeting) {
    engine.FindAsset<engine::animal::BoolVar>("MetMother")->SetValue(true);
    Click("Skip");
    std::vector<std::string> clips;
    const auto started = director->clipStarted.Subscribe(
        [&](engine::PlayableDirector&, const engine::TimelineClip& clip) {
            clips.push_back(clip.displayName);
        });
    Walk("DenPath");
    Frames(60);
    EXPECT_THAT(clips, ::testing::ElementsAre("Input off", "\u25CF Arrive", "\u21A9\uFE0E  Den",
                                              "\u25CF Den", "||"));
}

TEST_F(BabyWolfSceneTest, TheRiverZoneSpeaksToTheCubAndItsSignGoesLater) {
    Click("Skip");
    Walk("RiverBank");
    Frames(45);
    EXPECT_EQ(Named("ZoneMessage").GetComponent<engine::Text>()->text(),
              "The river runs fast here.");
    Frames(12 * 30);
    EXPECT_TRUE(Named("RiverSign").activeSelf());
    Frames(5 * 30);
    EXPECT_FALSE(Named("RiverSign").activeSelf());
}

}  // namespace
