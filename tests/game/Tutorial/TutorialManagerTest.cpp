// The controls tutorial: the check after loading, the welcome and finish popups, each step's
// instruction, hint and button, the order list with its pauses, saving after each completed
// entry, resuming, skipping and resetting, and the newest manager winning.

#include "Scripts/Tutorial/TutorialManager.h"
#include "_Vantrel/Scripts/GameManager.h"

#include "support/EngineTest.h"

#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

namespace {
using _Pelmora::TutorialManager;
using _Pelmora::TutorialStep;
using engine::GameObject;
using engine::PlayerPrefs;
using ::testing::ElementsAre;

// Stored progress hangs on these exact texts. They are spelled out here, so a key renamed in the
// manager makes these tests fail.
constexpr const char* kSaveKey = "TUTORIAL_STEP_SAVE_KEY";
constexpr const char* kFirstRunKey = "FirstLoadGameKey";

// Build makes the scene, LoadingComplete sets off the manager's check, and StartTutorial stands
// for the press on the start button. A test then calls the OnComplete methods in place of the
// player and lets a frame pass for the manager to notice. Frames last 1/30 s.
class TutorialTest : public testsupport::EngineTest {
protected:
    // The events are static members of TutorialManager and outlive the test, while the callbacks
    // write into this fixture. They have to be dropped before it goes.
    void TearDown() override { subscriptions.clear(); }

    /// A play scene with the tutorial's interface and a manager teaching `order`.
    void Build(std::vector<TutorialStep> order, bool enabled = true) {
        // Call it once per test. A second call would add another pair of subscriptions, and each
        // entry would be noted twice.
        LoadScene("Play", [this, order, enabled] {
            gameplay = &GameObject::Create("Gameplay");
            container = &GameObject::Create("Tutorial");
            auto child = [this](const char* name) {
                // All parts of the tutorial hang below the container, so hiding it hides them on
                // screen, yet each keeps its own active flag.
                return &GameObject::Create(name, &container->transform());
            };
            popup = child("Popup");
            notification =
                &GameObject::Create("Text", &popup->transform()).AddComponent<engine::Text>();
            startButton = child("Start");
            finishButton = child("Finish");
            board = child("Board");
            instruction =
                &GameObject::Create("Text", &board->transform()).AddComponent<engine::Text>();
            hints = child("Hints");
            animator = &hints->AddComponent<engine::Animator>();
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                buttons[i] = child(kButtonNames[i]);
                // Hidden from the start, so a button found active later was revealed by the
                // manager.
                buttons[i]->SetActive(false);
            }
            // The fields are filled after AddComponent has returned, so whatever the manager does
            // while it is being added still sees them unset.
            tutorial = &GameObject::Create("Manager").AddComponent<TutorialManager>();
            tutorial->container = container;
            tutorial->gameplayUI = gameplay;
            tutorial->notificationPopup = popup;
            tutorial->notificationText = notification;
            tutorial->startTutorialBtn = startButton;
            tutorial->finishTutorialBtn = finishButton;
            tutorial->instructionBoard = board;
            tutorial->instructionText = instruction;
            tutorial->animationContainer = hints;
            tutorial->animator = animator;
            // The buttons follow the order of kButtonNames. A swap here would make ShownButtons
            // report the wrong name.
            tutorial->JumpBtn = buttons[0];
            tutorial->FlyBtn = buttons[1];
            tutorial->SprintBtn = buttons[2];
            tutorial->MeleeBtn = buttons[3];
            tutorial->FireBtn = buttons[4];
            tutorial->FireModeBtn = buttons[5];
            tutorial->tutorialOrderList = order;
            tutorial->enableTuroial = enabled;
        });
        // Both events go into one list, which therefore also shows how starts and completions
        // alternate.
        subscriptions.push_back(
            TutorialManager::EntryStarted.Subscribe([this](int index, TutorialStep step) {
                entries.push_back(fmt::format("start {} {}", index, ToString(step)));
            }));
        subscriptions.push_back(
            TutorialManager::EntryCompleted.Subscribe([this](int index, TutorialStep step) {
                entries.push_back(fmt::format("done {} {}", index, ToString(step)));
            }));
    }

    /// The hub's loading event, then the 0.05 s the check waits.
    void LoadingComplete() {
        _Vantrel::GameManager::CompleteLoadingModel.Raise();
        // One frame is about 0.033 s and too short; two make about 0.067 s.
        Frames(2);
    }

    // The fallback of -100 is a value no test stores, so a key that was never written cannot pass
    // for index 0.
    static int Saved() { return PlayerPrefs::GetInt(kSaveKey, -100); }
    // Reads the object's own flag and ignores its parents, so something inside the hidden
    // container can still count as shown.
    static bool Shown(const GameObject* object) { return object->activeSelf(); }
    TutorialStep State() const { return tutorial->CurrentTutorialStep(); }
    // Lists names in the order of kButtonNames, not in the order the buttons appeared.
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> shown;
        for (const GameObject* button : buttons) {
            if (button->activeSelf())
                shown.push_back(button->name());
        }
        return shown;
    }

    static constexpr std::array<const char*, 6> kButtonNames = {"Jump",  "Fly",  "Sprint",
                                                                "Melee", "Fire", "FireMode"};

    GameObject* gameplay = nullptr;
    GameObject* container = nullptr;
    GameObject* popup = nullptr;
    GameObject* startButton = nullptr;
    GameObject* finishButton = nullptr;
    GameObject* board = nullptr;
    GameObject* hints = nullptr;
    engine::Text* notification = nullptr;
    engine::Text* instruction = nullptr;
    engine::Animator* animator = nullptr;
    std::array<GameObject*, 6> buttons{};
    TutorialManager* tutorial = nullptr;
    // Lines such as "start 0 Jump" and "done 0 Jump", with the index in the order list first.
    std::vector<std::string> entries;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(TutorialTest, TheFirstRunOpensTheWelcomePopupAndMarksItself) {
    Build({TutorialStep::Joystick});
    EXPECT_FALSE(Shown(container));  // hidden before the first frame
    // Just the value before the check has run. Nothing is being taught yet.
    EXPECT_EQ(State(), TutorialStep::Joystick);
    // Loading the scene alone writes nothing; the save comes with the check.
    EXPECT_FALSE(PlayerPrefs::HasKey(kSaveKey));

    _Vantrel::GameManager::CompleteLoadingModel.Raise();
    Frames(1);  // the check waits 0.05 s
    EXPECT_FALSE(Shown(container));
    Frames(1);
    EXPECT_EQ(Saved(), 0);
    // The mark is set as the welcome opens and not when the tutorial is finished, so a player who
    // leaves now is no longer on a first run.
    EXPECT_EQ(PlayerPrefs::GetInt(kFirstRunKey), 1);
    // While a popup is open the current step is Waiting, the same value a pause entry has.
    EXPECT_EQ(State(), TutorialStep::Waiting);
    EXPECT_FALSE(Shown(gameplay));
    EXPECT_TRUE(Shown(container));
    EXPECT_TRUE(Shown(popup));
    EXPECT_TRUE(Shown(startButton));
    EXPECT_FALSE(Shown(finishButton));
    EXPECT_FALSE(Shown(board));
    EXPECT_FALSE(Shown(hints));
    EXPECT_EQ(notification->text(), tutorial->welcomeMessage);
    EXPECT_THAT(tutorial->welcomeMessage, testing::StartsWith("Welcome to tutorial! Here we"));
}

TEST_F(TutorialTest, TeachesTheEntriesInOrderSavingAfterEachOneAndEndsOnTheFinishPopup) {
    // A Waiting entry inside the list is a timed pause. It counts as an entry of its own, with an
    // index, a save and both events.
    Build({TutorialStep::Joystick, TutorialStep::Waiting, TutorialStep::Jump,
           TutorialStep::FireMode});
    LoadingComplete();
    tutorial->StartTutorial();
    EXPECT_FALSE(Shown(popup));
    EXPECT_TRUE(Shown(board));
    EXPECT_TRUE(Shown(hints));
    EXPECT_EQ(State(), TutorialStep::Joystick);
    EXPECT_EQ(instruction->text(), tutorial->JoystickMessage);
    // The animation index is the step's value plus one: Joystick is 0 and gives 1, and Jump is 3
    // and gives 4.
    EXPECT_EQ(animator->GetInteger("AniIndex"), 1);
    EXPECT_THAT(ShownButtons(), testing::IsEmpty());

    Frames(3);
    EXPECT_EQ(Saved(), 0);  // waiting for the player
    // This only sets a flag. The manager looks at it in the next frame, hence the single frame
    // before the checks.
    tutorial->OnCompleteJoystickTutorial();
    Frames(1);
    // The saved number is the index of the next entry to teach, which is also how many are done.
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(State(), TutorialStep::Waiting);  // the pause entry
    EXPECT_FALSE(Shown(board));
    EXPECT_FALSE(Shown(hints));

    // The pause began in the frame that completed the joystick entry, so 29 frames more make about
    // 0.97 s and the thirtieth fills the second.
    Frames(29);  // 1 s of pause
    EXPECT_EQ(Saved(), 1);
    Frames(1);
    EXPECT_EQ(Saved(), 2);
    EXPECT_EQ(State(), TutorialStep::Jump);
    EXPECT_TRUE(Shown(board));
    EXPECT_EQ(instruction->text(), tutorial->jumpMessage);
    EXPECT_EQ(animator->GetInteger("AniIndex"), 4);
    EXPECT_THAT(ShownButtons(), ElementsAre("Jump"));

    tutorial->OnCompleteJumpTutorial();
    Frames(1);
    EXPECT_EQ(Saved(), 3);
    EXPECT_EQ(State(), TutorialStep::FireMode);
    EXPECT_THAT(ShownButtons(), ElementsAre("Jump", "FireMode"));  // a shown button stays

    tutorial->OnCompleteFireModeTutorial();
    Frames(1);
    // Equal to the list's length, which the next check reads as finished.
    EXPECT_EQ(Saved(), 4);
    // The finish popup counts as Waiting too. The step becomes Done only when EndTutorial closes
    // it.
    EXPECT_EQ(State(), TutorialStep::Waiting);
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(notification->text(), tutorial->finishMessage);
    EXPECT_FALSE(Shown(startButton));
    EXPECT_TRUE(Shown(finishButton));
    EXPECT_FALSE(Shown(board));
    EXPECT_FALSE(Shown(hints));
    EXPECT_FALSE(tutorial->isCompleteFireMode);  // cleared for the next time

    tutorial->EndTutorial();
    EXPECT_FALSE(Shown(container));
    EXPECT_TRUE(Shown(gameplay));
    EXPECT_EQ(State(), TutorialStep::Done);
    EXPECT_THAT(entries, ElementsAre("start 0 Joystick", "done 0 Joystick", "start 1 Waiting",
                                     "done 1 Waiting", "start 2 Jump", "done 2 Jump",
                                     "start 3 FireMode", "done 3 FireMode"));
}

// One step with what it should show and how the player completes it. The message is read from the
// live manager, so a change of wording does not break the test.
struct StepCase {
    TutorialStep step;
    /// The button it reveals, or none.
    const char* button;
    // Plain functions rather than member pointers: g++ 12 warns falsely on those under the
    // sanitizers.
    const std::string& (*message)(const TutorialManager&);
    // Calls the method the game would call when the player does the action.
    void (*complete)(TutorialManager&);
};

/// Every step's action, as if the player had done them all.
void CompleteEveryStep(TutorialManager& tutorial) {
    tutorial.OnCompleteJoystickTutorial();
    tutorial.OnCompleteDodgeRTutorial();
    tutorial.OnCompleteDodgeLTutorial();
    tutorial.OnCompleteJumpTutorial();
    tutorial.OnCompleteFlyTutorial();
    tutorial.OnCompleteSprintTutorial();
    tutorial.OnCompleteMeleeTutorial();
    tutorial.OnCompleteFireBtnTutorial();
    tutorial.OnCompleteFireModeTutorial();
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StepCase. A failure then prints the step's name instead of raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << ToString(c.step);
}

class TutorialStepTest : public TutorialTest, public testing::WithParamInterface<StepCase> {};

TEST_P(TutorialStepTest, ShowsItsInstructionHintAndButtonAndWaitsForAFreshAction) {
    const StepCase& c = GetParam();
    // The list holds this one entry, so completing it also brings up the finish popup.
    Build({c.step});
    LoadingComplete();
    // Every flag was set before the step: its own and the later ones are cleared.
    CompleteEveryStep(*tutorial);
    tutorial->StartTutorial();
    // The flags are listed by the numeric value of their step, because the loop below uses that
    // value as the index. A new step has to be added at its own place.
    const std::array flags = {
        tutorial->isCompleteJoystick, tutorial->isCompleteDodgeR,  tutorial->isCompleteDodgeL,
        tutorial->isCompleteJump,     tutorial->isCompleteFly,     tutorial->isCompleteSprint,
        tutorial->isCompleteMelee,    tutorial->isCompleteFireBtn, tutorial->isCompleteFireMode};
    const int own = static_cast<int>(c.step);
    // Starting a step clears its own flag and those of higher steps and leaves the lower ones. For
    // Jump, value 3, flags 0 to 2 stay set and 3 to 8 are cleared.
    for (int value = 0; value <= 8; ++value)
        EXPECT_EQ(flags[static_cast<std::size_t>(value)], value < own) << "flag " << value;
    EXPECT_EQ(State(), c.step);
    EXPECT_EQ(instruction->text(), c.message(*tutorial));
    EXPECT_EQ(animator->GetInteger("AniIndex"), own + 1);
    if (c.button)
        EXPECT_THAT(ShownButtons(), ElementsAre(c.button));
    else
        EXPECT_THAT(ShownButtons(), testing::IsEmpty());

    // The action done before the step began must not count, so nothing is saved until it is done
    // again.
    Frames(2);
    EXPECT_EQ(Saved(), 0);
    c.complete(*tutorial);
    Frames(1);
    EXPECT_EQ(Saved(), 1);
    EXPECT_TRUE(Shown(finishButton));
}

// One case for each teachable step, named after it in the test list. The first three have no
// button and expect none to be shown.
INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialStepTest,
    testing::Values(
        StepCase{TutorialStep::Joystick, nullptr,
                 [](const TutorialManager& t) -> const std::string& { return t.JoystickMessage; },
                 [](TutorialManager& t) { t.OnCompleteJoystickTutorial(); }},
        StepCase{TutorialStep::DodgeR, nullptr,
                 [](const TutorialManager& t) -> const std::string& { return t.DodgeRMessage; },
                 [](TutorialManager& t) { t.OnCompleteDodgeRTutorial(); }},
        StepCase{TutorialStep::DodgeL, nullptr,
                 [](const TutorialManager& t) -> const std::string& { return t.DodgeLMessage; },
                 [](TutorialManager& t) { t.OnCompleteDodgeLTutorial(); }},
        StepCase{TutorialStep::Jump, "Jump",
                 [](const TutorialManager& t) -> const std::string& { return t.jumpMessage; },
                 [](TutorialManager& t) { t.OnCompleteJumpTutorial(); }},
        StepCase{TutorialStep::Fly, "Fly",
                 [](const TutorialManager& t) -> const std::string& { return t.flyMessage; },
                 [](TutorialManager& t) { t.OnCompleteFlyTutorial(); }},
        StepCase{TutorialStep::Sprint, "Sprint",
                 [](const TutorialManager& t) -> const std::string& { return t.sprintMessage; },
                 [](TutorialManager& t) { t.OnCompleteSprintTutorial(); }},
        StepCase{TutorialStep::Melee, "Melee",
                 [](const TutorialManager& t) -> const std::string& { return t.meleeMessage; },
                 [](TutorialManager& t) { t.OnCompleteMeleeTutorial(); }},
        StepCase{TutorialStep::FireBtn, "Fire",
                 [](const TutorialManager& t) -> const std::string& { return t.fireBtnMessage; },
                 [](TutorialManager& t) { t.OnCompleteFireBtnTutorial(); }},
        StepCase{TutorialStep::FireMode, "FireMode",
                 [](const TutorialManager& t) -> const std::string& { return t.firemodeMessage; },
                 [](TutorialManager& t) { t.OnCompleteFireModeTutorial(); }}),
    [](const auto& info) { return std::string(ToString(info.param.step)); });

TEST_F(TutorialTest, APlayerWhoLeftHalfWayIsWelcomedBackAndResumesAtTheFirstEntryNotDone) {
    // Without this mark the check would treat the run as the first and start from 0, whatever
    // index is stored.
    PlayerPrefs::SetInt(kFirstRunKey, 1);
    // Three entries are done, so the next is index 3, Fly.
    PlayerPrefs::SetInt(kSaveKey, 3);
    Build({TutorialStep::Joystick, TutorialStep::DodgeR, TutorialStep::DodgeL, TutorialStep::Fly,
           TutorialStep::Melee});
    LoadingComplete();
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(notification->text(), tutorial->welcomeMessage);
    tutorial->StartTutorial();
    EXPECT_EQ(State(), TutorialStep::Fly);
    EXPECT_THAT(ShownButtons(), ElementsAre("Fly"));
    // The entries done in the earlier session raise no events again.
    EXPECT_THAT(entries, ElementsAre("start 3 Fly"));
}

// A stored state and what the check after loading should make of it.
struct StoredIndexCase {
    const char* name;
    bool firstRunMarked;
    int stored;
    /// The index the check settles on and what it saves, and whether the welcome opens.
    int index;
    // True when there is something left to teach. The container then shows and the gameplay
    // interface is hidden; otherwise it is the other way round.
    bool welcome;
    bool warned;
};

void PrintTo(const StoredIndexCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialStoredIndexTest : public TutorialTest,
                                public testing::WithParamInterface<StoredIndexCase> {};

TEST_P(TutorialStoredIndexTest, TheCheckTakesTheStoredIndexAsItMust) {
    const StoredIndexCase& c = GetParam();
    // The key is left out altogether in the other case, since its absence is what marks a first
    // run.
    if (c.firstRunMarked)
        PlayerPrefs::SetInt(kFirstRunKey, 1);
    PlayerPrefs::SetInt(kSaveKey, c.stored);
    Build({TutorialStep::Joystick, TutorialStep::Jump, TutorialStep::Fly});
    LoadingComplete();
    // The list has three entries. A stored -4 is raised to 0, while 3 and 40 both mean finished,
    // and 40 is kept as it is and not cut to 3.
    EXPECT_EQ(tutorial->currentStepIndex, c.index);
    // Holds in every case: the check sets the mark on a first run and leaves it in place later.
    EXPECT_EQ(PlayerPrefs::GetInt(kFirstRunKey), 1);
    EXPECT_EQ(Shown(container), c.welcome);
    EXPECT_EQ(Shown(gameplay), !c.welcome);
    EXPECT_EQ(State(), c.welcome ? TutorialStep::Waiting : TutorialStep::Done);
    // Only an index below zero earns a warning. One past the end is accepted quietly.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "below the first"), c.warned);
}

INSTANTIATE_TEST_SUITE_P(Stored, TutorialStoredIndexTest,
                         testing::Values(
                             // The first run starts afresh whatever was stored.
                             StoredIndexCase{"FirstRunWithFive", false, 5, 0, true, false},
                             StoredIndexCase{"Resumed", true, 2, 2, true, false},
                             // Below the list is its start; the list's length or beyond is the end.
                             StoredIndexCase{"BelowZero", true, -4, 0, true, true},
                             StoredIndexCase{"TheLength", true, 3, 3, false, false},
                             StoredIndexCase{"Beyond", true, 40, 40, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no entries the length is 0, so the starting index 0 already stands at the end and no popup
// opens.
TEST_F(TutorialTest, AnEmptyListEndsAtOnceButStillMarksTheFirstRun) {
    Build({});
    LoadingComplete();
    EXPECT_FALSE(Shown(container));
    EXPECT_TRUE(Shown(gameplay));
    EXPECT_EQ(State(), TutorialStep::Done);
    EXPECT_EQ(PlayerPrefs::GetInt(kFirstRunKey), 1);
    EXPECT_EQ(Saved(), 0);
}

TEST_F(TutorialTest, SwitchedOffItReadsWritesAndShowsNothing) {
    Build({TutorialStep::Jump}, false);
    // Hidden beforehand, because a manager that switched the gameplay interface on would otherwise
    // go unnoticed.
    gameplay->SetActive(false);  // as the scene left it
    LoadingComplete();
    // Switched off, it reports Done, so code that asks for the step sees a tutorial that is over.
    EXPECT_EQ(State(), TutorialStep::Done);
    EXPECT_FALSE(PlayerPrefs::HasKey(kSaveKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(kFirstRunKey));
    EXPECT_FALSE(Shown(container));
    EXPECT_FALSE(Shown(gameplay));
}

TEST_F(TutorialTest, OnlyTheRunningStepsOwnFreshActionMovesItOn) {
    // The same step twice in a row shows that one action completes one entry.
    Build({TutorialStep::Jump, TutorialStep::Jump, TutorialStep::Fly});
    LoadingComplete();
    tutorial->StartTutorial();
    // The fly flag is set here, two entries too early. It must neither complete the jump nor count
    // later on.
    tutorial->OnCompleteFlyTutorial();  // another step's action
    tutorial->OnCompleteMeleeTutorial();
    Frames(3);
    EXPECT_EQ(Saved(), 0);
    tutorial->OnCompleteJumpTutorial();
    Frames(1);
    // The same step again waits for a new jump.
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(State(), TutorialStep::Jump);
    // The first jump's flag was cleared when the second entry began, so these frames move nothing.
    Frames(3);
    EXPECT_EQ(Saved(), 1);
    tutorial->OnCompleteJumpTutorial();
    Frames(1);
    EXPECT_EQ(Saved(), 2);
    // The fly flag set during the jumps was cleared when the fly step began.
    EXPECT_FALSE(tutorial->isCompleteFly);
    // The early fly action is gone, so the entry waits for a new one.
    Frames(3);
    EXPECT_EQ(Saved(), 2);
}

TEST_F(TutorialTest, AWaitingEntryLastOpensTheFinishPopupAfterItsTime) {
    Build({TutorialStep::Jump, TutorialStep::Waiting});
    // Half a second is 15 frames. The pause starts in the frame that completes the jump, so the
    // popup is still missing after 14 more and there after the fifteenth.
    tutorial->timeWaiting = 0.5f;
    LoadingComplete();
    tutorial->StartTutorial();
    tutorial->OnCompleteJumpTutorial();
    Frames(1);
    EXPECT_FALSE(Shown(board));
    Frames(14);
    EXPECT_FALSE(Shown(finishButton));
    Frames(1);
    EXPECT_TRUE(Shown(finishButton));
    // A pause at the end of the list is saved like every other entry before the popup opens.
    EXPECT_EQ(Saved(), 2);
}

TEST_F(TutorialTest, ADoneEntryStartsNothingAndTheTutorialStaysThere) {
    Build({TutorialStep::Jump, TutorialStep::Done, TutorialStep::Fly});
    LoadingComplete();
    tutorial->StartTutorial();
    tutorial->OnCompleteJumpTutorial();
    Frames(1);
    // Nothing is waiting for time or for an action here, so more frames change nothing.
    Frames(10);
    EXPECT_EQ(Saved(), 1);
    // The index rests on the Done entry, and the Fly entry behind it is not reached.
    EXPECT_EQ(tutorial->currentStepIndex, 1);
    // The board stays up from the jump, since no new step or popup has taken it away.
    EXPECT_TRUE(Shown(board));
    // The Done entry raises neither event.
    EXPECT_THAT(entries, ElementsAre("start 0 Jump", "done 0 Jump"));
}

TEST_F(TutorialTest, SkippingSavesTheEndAndTheNextCheckGoesStraightToDone) {
    Build({TutorialStep::Jump, TutorialStep::Fly});
    LoadingComplete();
    tutorial->Skip();
    // The list's length is saved, the same number a player who finished every entry would have.
    EXPECT_EQ(Saved(), 2);
    EXPECT_EQ(State(), TutorialStep::Done);
    EXPECT_FALSE(Shown(container));
    EXPECT_TRUE(Shown(gameplay));

    // Each loading event checks again.
    LoadingComplete();
    EXPECT_FALSE(Shown(container));
    EXPECT_EQ(State(), TutorialStep::Done);
}

TEST_F(TutorialTest, SkippingStopsNoStepThatIsWaiting) {
    Build({TutorialStep::Jump, TutorialStep::Fly});
    LoadingComplete();
    tutorial->StartTutorial();
    // Skip moves the index to the list's length, 2, but the jump step goes on watching for its
    // action. Completing it adds one more, which gives the 3 saved below.
    tutorial->Skip();
    tutorial->OnCompleteJumpTutorial();
    Frames(1);
    // It counts on from where Skip left the index, saves, and the end check opens the finish
    // popup inside the hidden tutorial.
    EXPECT_EQ(Saved(), 3);
    // Both checks can hold at once because each reads the object's own flag: the finish button is
    // active, but it sits in the hidden container.
    EXPECT_TRUE(Shown(finishButton));
    EXPECT_FALSE(Shown(container));
}

TEST_F(TutorialTest, AResetIsOverwrittenByTheNextCompletedEntry) {
    Build({TutorialStep::Jump, TutorialStep::Fly, TutorialStep::Sprint});
    LoadingComplete();
    tutorial->StartTutorial();
    tutorial->OnCompleteJumpTutorial();
    Frames(1);
    // Sets the stored number back to 0 and leaves the running tutorial alone.
    tutorial->ResetTutorial();
    EXPECT_EQ(Saved(), 0);
    EXPECT_EQ(tutorial->currentStepIndex, 1);  // in memory it goes on
    tutorial->OnCompleteFlyTutorial();
    Frames(1);
    // The index went from 1 to 2 in memory, and that number replaced the 0 from the reset.
    EXPECT_EQ(Saved(), 2);

    // With nothing completed in between, the next check reads it.
    tutorial->ResetTutorial();
    LoadingComplete();
    // The index in memory was 2 until now. The check takes the stored 0 in its place, so a reset
    // takes effect at the next loading event.
    EXPECT_EQ(tutorial->currentStepIndex, 0);
}

TEST_F(TutorialTest, WithTimeStoppedOnlyTheStepsOwnTestGoesOn) {
    Build({TutorialStep::Jump, TutorialStep::Waiting, TutorialStep::Fly});
    engine::Time::set_timeScale(0);
    _Vantrel::GameManager::CompleteLoadingModel.Raise();
    // Far more frames than the check needs, but the wait counts game time, which stands still.
    Frames(30);
    EXPECT_FALSE(Shown(container));  // the 0.05 s never pass
    engine::Time::set_timeScale(1);
    Frames(2);
    EXPECT_TRUE(Shown(container));

    tutorial->StartTutorial();
    engine::Time::set_timeScale(0);
    // The step's flag is looked at every frame and does not depend on the clock, so the entry
    // completes and the pause begins.
    tutorial->OnCompleteJumpTutorial();
    Frames(1);
    EXPECT_EQ(Saved(), 1);  // the step saw its action
    Frames(60);
    EXPECT_EQ(Saved(), 1);  // the pause does not pass
    engine::Time::set_timeScale(1);
    // The pause starts counting from nothing here and needs its full second.
    Frames(30);
    EXPECT_EQ(Saved(), 2);
    EXPECT_EQ(State(), TutorialStep::Fly);
}

TEST_F(TutorialTest, TheSixButtonsAreShownAndHiddenTogether) {
    Build({TutorialStep::Jump});
    // Works without a loading event or a started tutorial, as it only switches the objects.
    tutorial->EnableButtons(true);
    EXPECT_EQ(ShownButtons().size(), 6u);
    tutorial->EnableButtons(false);
    EXPECT_THAT(ShownButtons(), testing::IsEmpty());
}

TEST_F(TutorialTest, TheNewestManagerWinsAndTheOlderComponentGoesAlone) {
    Build({TutorialStep::Jump});
    // Taken before the second manager exists, because the old component is gone afterwards and
    // `tutorial` may no longer be used to reach its object.
    GameObject& oldObject = tutorial->gameObject();
    // A Ref turns false once its target is destroyed, which a plain pointer could not show.
    const engine::Ref<TutorialManager> old(tutorial);
    EXPECT_EQ(TutorialManager::Instance(), tutorial);
    auto& newer = GameObject::Create("Newer").AddComponent<TutorialManager>();
    EXPECT_FALSE(old);
    // Only the component is removed. Its object stays, along with whatever else is on it.
    EXPECT_TRUE(oldObject.alive());
    EXPECT_EQ(TutorialManager::Instance(), &newer);
}

}  // namespace
