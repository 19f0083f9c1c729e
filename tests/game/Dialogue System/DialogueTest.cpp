// The dialogue popup: the queue of sentences, typing a character a frame whatever the time
// scale, moving on and ending, stopping and restoring time, the closing tween, and the zone and
// scene starters.

#include "Dialogue System/DialogueManager.h"
#include "Dialogue System/DialogueTrigger.h"
#include "Dialogue System/StartSceneDialogue.h"
#include "Dialogue System/startDialogue.h"

#include "support/EngineTest.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
using engine::GameObject;
using ::testing::ElementsAre;

// Loads a scene with a manager and a closed popup before each test. The tests drive the manager
// directly and read the label, the animator flag and the count of endings.
class DialogueTest : public testsupport::EngineTest {
protected:
    DialogueTest() {
        LoadScene("Play", [this] { Build(); });
    }

    // Kept apart from the constructor so that a test can build the same objects in another scene.
    // Each call points manager and popup at the new objects, while the count of endings carries
    // on.
    void Build() {
        GameObject& holder = GameObject::Create("Dialogue");
        manager = &holder.AddComponent<DialogueManager>();
        popup = &GameObject::Create("Popup", &holder.transform());
        // Hidden from the start, so an active popup later shows that a dialogue opened it.
        popup->SetActive(false);
        manager->popupPanel = popup;
        manager->nameText =
            GameObject::Create("Name", &popup->transform()).AddComponent<engine::Text>();
        manager->dialogueText =
            GameObject::Create("Text", &popup->transform()).AddComponent<engine::Text>();
        manager->animator = holder.AddComponent<engine::Animator>();
        manager->OnEndDialogue.AddListener([this] { ++ended; });
    }

    std::string Typed() const { return manager->dialogueText->text(); }
    // The closing tween works on y alone, so x and z would not show it.
    float Height() const { return popup->transform().localScale().y; }
    bool IsOpen() const { return manager->animator->GetBool("IsOpen"); }

    DialogueManager* manager = nullptr;
    GameObject* popup = nullptr;
    int ended = 0;
    // Two sentences of 5 and 9 characters; the expected frame counts below follow from these
    // lengths.
    const Dialogue kMother{"Mother Wolf", nullptr, {"Hush.", "Follow me"}};
};

TEST_F(DialogueTest, OpensWithTheSpeakersNameAndTypesTheFirstSentenceAtOnce) {
    manager->StartDialogue(kMother);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(manager->nameText->text(), "Mother Wolf");
    // The first character appears within the StartDialogue call, before any frame runs.
    EXPECT_EQ(Typed(), "H");
    // The sentence being typed has already left the queue, so one of the two remains.
    EXPECT_EQ(manager->sentences.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Hush."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Follow me"));
}

TEST_F(DialogueTest, TypesACharacterAFrameWhileTimeStandsStill) {
    manager->StartDialogue(kMother);
    manager->TimeStop();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Game time is compared again at the end, to show that the typing advanced by frames while the
    // clock stood still.
    const double stoppedAt = engine.time();
    std::vector<std::string> typed = {Typed()};
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        typed.push_back(Typed());
    }
    // One character at once and four more over four frames make up "Hush."; the fifth frame has
    // nothing to add.
    EXPECT_THAT(typed, ElementsAre("H", "Hu", "Hus", "Hush", "Hush.", "Hush."));
    EXPECT_EQ(engine.time(), stoppedAt);
}

TEST_F(DialogueTest, ALongSentenceTakesAFrameACharacterAtAnyTimeScale) {
    const std::string sentence(30, 'a');
    // The second pass starts on a dialogue that is still open, but its sentence is typed out by
    // then, so no earlier typing mixes in.
    for (const float scale : {1.0f, 0.0f}) {
        engine::Time::set_timeScale(scale);
        manager->StartDialogue({"", nullptr, {sentence}});
        EXPECT_EQ(Typed().size(), 1u);
        // One character is there already, so 28 frames make 29 and one more frame completes the
        // 30.
        Frames(28);
        EXPECT_EQ(Typed().size(), 29u);
        Frames(1);
        EXPECT_EQ(Typed(), sentence) << "at time scale " << scale;
    }
}

TEST_F(DialogueTest, NeverTypesHalfACharacter) {
    // Five bytes but three characters: the text has to grow to 2, 3 and then 5 bytes, since a cut
    // after one byte would leave invalid UTF-8.
    manager->StartDialogue({"", nullptr, {"\xC3\xA9t\xC3\xA9"}});  // "été"
    std::vector<std::string> typed = {Typed()};
    for (int i = 0; i < 2; ++i) {
        Frames(1);
        typed.push_back(Typed());
    }
    EXPECT_THAT(typed, ElementsAre("\xC3\xA9", "\xC3\xA9t", "\xC3\xA9t\xC3\xA9"));
}

TEST_F(DialogueTest, EachPressShowsTheNextSentenceAndThePressAfterTheLastEndsIt) {
    manager->StartDialogue(kMother);
    Frames(2);
    manager->DisplayNextSentence();  // mid-typing: the rest of "Hush." is left out
    EXPECT_EQ(Typed(), "F");
    Frames(3);
    EXPECT_EQ(Typed(), "Foll");
    EXPECT_EQ(ended, 0);
    // Time is stopped first, so the scale of 1 read below can only come from the ending.
    manager->TimeStop();
    // The queue is empty now, so this press ends the dialogue even though "Follow me" is typed
    // only as far as "Foll".
    manager->DisplayNextSentence();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "End of Conversation"));
    // The typing runs on to the sentence's end behind the closing popup.
    Frames(10);
    // Five characters were still to come, so ten frames are more than enough.
    EXPECT_EQ(Typed(), "Follow me");
}

TEST_F(DialogueTest, TheEndShutsThePopupsHeightUnlessSceneDataDropsTheTween) {
    manager->StartDialogue(kMother);
    manager->EndDialogue();
    Frames(3);
    EXPECT_GT(Height(), 1);  // the in-back ease draws back before it goes
    Frames(3);               // 0.2 s
    EXPECT_EQ(Height(), 0);
    EXPECT_EQ(popup->transform().localScale().x, 1);
    EXPECT_TRUE(popup->activeSelf());  // never hidden, only shut

    // The manager does not bring the height back: the open animation does, in scene data.
    manager->StartDialogue(kMother);
    EXPECT_EQ(Height(), 0);

    // The height is restored by hand, so that finding it still at 1 after the frames below proves
    // no tween ran.
    popup->transform().set_localScale(engine::Vector3::one());
    manager->_DropAimation = true;
    manager->EndDialogue();
    Frames(10);
    EXPECT_EQ(Height(), 1);
    // Both endings notified the listener, with the tween and without it.
    EXPECT_EQ(ended, 2);
}

TEST_F(DialogueTest, ADialogueWithoutSentencesOpensAndEndsAtOnce) {
    // With nothing to take from the queue, the start runs straight into the ending within the same
    // call. The name is still set on the way.
    manager->StartDialogue({"Owl", nullptr, {}});
    EXPECT_EQ(manager->nameText->text(), "Owl");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(ended, 1);
}

TEST_F(DialogueTest, AnEmptySentenceShowsNothingAndTheNextPressMovesOn) {
    manager->StartDialogue({"Owl", nullptr, {"", "Hoo"}});
    EXPECT_EQ(Typed(), "");
    // Frames pass without the dialogue moving on by itself; an empty sentence waits for a press
    // like any other.
    Frames(2);
    manager->DisplayNextSentence();
    EXPECT_EQ(Typed(), "H");
}

TEST_F(DialogueTest, StartingAnotherDialogueReplacesTheQueue) {
    manager->StartDialogue(kMother);
    manager->StartDialogue({"Owl", nullptr, {"Hoo"}});
    EXPECT_EQ(manager->nameText->text(), "Owl");
    EXPECT_EQ(Typed(), "H");
    // "Follow me" was still queued from the first dialogue, so an empty queue shows that it was
    // dropped.
    EXPECT_TRUE(manager->sentences.empty());
    Frames(5);
    // If the typing of "Hush." were still running, its characters would turn up among these.
    EXPECT_EQ(Typed(), "Hoo");
}

TEST_F(DialogueTest, TheEndSetsTheTimeScaleToOneWhateverItWas) {
    // A scale that is neither 0 nor 1 shows that the ending writes 1 and does not bring back the
    // earlier value.
    engine::Time::set_timeScale(0.5f);
    manager->StartDialogue(kMother);
    manager->EndDialogue();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Adds a trigger zone and two walkers, one tagged as the player, to the scene the base constructor
// has already loaded. The listeners record entries and exits in order.
class DialogueZoneTest : public DialogueTest {
protected:
    DialogueZoneTest() {
        GameObject& object = GameObject::Create("Zone");
        zoneCollider = &object.AddComponent<engine::SphereCollider>();
        zoneCollider->isTrigger = true;
        zone = &object.AddComponent<DialogueTrigger>();
        zone->dialogue = kMother;
        zone->TriggerEnter.AddListener([this] { calls.push_back("enter"); });
        zone->TriggerExit.AddListener([this] { calls.push_back("exit"); });
        // Walkers start far off, on kinematic bodies so the zone's trigger hears of them.
        GameObject& player = GameObject::Create("Player");
        player.set_tag("Player");
        player.transform().set_position(kAway);
        player.AddComponent<engine::Rigidbody>().isKinematic = true;
        playerCollider = &player.AddComponent<engine::SphereCollider>();
        GameObject& animal = GameObject::Create("Deer");
        animal.set_tag("Animal");
        animal.transform().set_position(kAway);
        animal.AddComponent<engine::Rigidbody>().isKinematic = true;
        otherCollider = &animal.AddComponent<engine::SphereCollider>();
        // One frame passes with both walkers outside, so that a later move to the origin counts as
        // walking in.
        Frames(1);
    }
    static constexpr engine::Vector3 kAway{50, 0, 0};
    /// Moves the walker into the zone or away from it; the next frame's physics step finds it.
    void Walk(engine::Collider& walker, bool in) {
        walker.transform().set_position(in ? engine::Vector3::zero() : kAway);
        Frames(1);
    }

    engine::Collider* zoneCollider = nullptr;
    engine::Collider* playerCollider = nullptr;
    engine::Collider* otherCollider = nullptr;
    DialogueTrigger* zone = nullptr;
    std::vector<std::string> calls;
};

TEST_F(DialogueZoneTest, ThePlayerWalkingInStartsItsDialogueAndWalkingOutRemovesTheZone) {
    // The animal goes first, while nothing has been triggered, so empty calls and a closed popup
    // show that its tag is ignored both ways.
    Walk(*otherCollider, true);
    Walk(*otherCollider, false);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(popup->activeSelf());

    Walk(*playerCollider, true);
    EXPECT_THAT(calls, ElementsAre("enter"));
    EXPECT_EQ(manager->nameText->text(), "Mother Wolf");

    // Taken before the exit, because the raw zone pointer dangles once the object is destroyed,
    // whereas the reference turns false.
    const engine::Ref<GameObject> object(zone->gameObject());
    Walk(*playerCollider, false);
    EXPECT_THAT(calls, ElementsAre("enter", "exit"));
    EXPECT_FALSE(object);
}

TEST_F(DialogueZoneTest, WithoutADialogueManagerItSaysNothing) {
    // The popup is a child of this object and goes with it, so neither pointer may be used after
    // this.
    engine::DestroyImmediate(manager->gameObject());
    zone->TriggerDialogue();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no dialogue manager in the scene"));
}

TEST_F(DialogueTest, TheSceneStartersStartTheirDialogueAsTheSceneStarts) {
    StartSceneDialogue* scene = nullptr;
    // The starter runs during the load, so the name can be checked without another frame. Build
    // comes first in the builder because it sets the manager the starter is given.
    LoadScene("Other", [&] {
        Build();
        scene = &GameObject::Create("Start").AddComponent<StartSceneDialogue>();
        scene->dialogue = {"Owl", nullptr, {"Hoo"}};
        scene->dialogueManager = manager;
    });
    EXPECT_EQ(manager->nameText->text(), "Owl");

    LoadScene("Third", [&] {
        Build();
        auto& zone = GameObject::Create("Zone").AddComponent<DialogueTrigger>();
        zone.dialogue = kMother;
        // This starter holds no dialogue of its own and goes through the trigger, so the zone's
        // dialogue starts although nobody walks in.
        GameObject::Create("Start").AddComponent<startDialogue>().dialogueTrigger = zone;
    });
    EXPECT_EQ(manager->nameText->text(), "Mother Wolf");
}

}  // namespace
