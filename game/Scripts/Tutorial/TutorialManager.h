/*
 * Holds the state that the tutorial's routines, its buttons and the player's actions share. An
 * action reports itself through an OnComplete method, which only sets a flag; the running step's
 * routine notices the flag and moves on. Private helpers map a step to its flag, text and button,
 * so one routine can serve all the steps. Progress is kept as a position in the order list, while
 * the current step value tells what the tutorial is doing now.
 */
#pragma once
// The controls tutorial of a play scene: once the scene has loaded it teaches the controls one
// step at a time in the order scene data sets, showing each step's instruction, hint
// animation and button and waiting for the player's action, and stores after every completed
// entry where to resume. Its operations are bound to buttons and to the player's actions.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <string>
#include <vector>

namespace _Pelmora {

// The numbers matter. Joystick to FireMode must stay contiguous and in front of Waiting and Done,
// because range checks and the clearing of flags walk from one to the other, and the animator is
// given the value plus one. Waiting serves both as a timed pause in the order list and as the
// state while a popup is open.
enum class TutorialStep {
    Joystick = 0,
    DodgeR = 1,
    DodgeL = 2,
    Jump = 3,
    Fly = 4,
    Sprint = 5,
    Melee = 6,
    FireBtn = 7,
    FireMode = 8,
    Waiting = 9,
    Done = 10,
};

const char* ToString(TutorialStep step);

class TutorialManager : public engine::Component {
public:
    // Null until a manager has run Awake; with several, it is the one that awoke last.
    static TutorialManager* Instance() { return s_Instance.get(); }

    /// An entry of the order list began (its index and value), and one was completed.
    static inline engine::Event<int, TutorialStep> EntryStarted;
    // Carries the index of the finished entry, although currentStepIndex has already moved past
    // it. Being static, the event belongs to no single manager, so listeners can subscribe before
    // one exists.
    static inline engine::Event<int, TutorialStep> EntryCompleted;

    const std::string& TutorialStepSaveKey() const { return _tutorialStepSaveKey; }
    // Changes where later reads and writes go. The position under the old key is not carried over,
    // so set the key before the check runs.
    void set_TutorialStepSaveKey(std::string key) { _tutorialStepSaveKey = std::move(key); }
    TutorialStep CurrentTutorialStep() const { return _currenttutorialStep; }
    // Changes only the reported value; no routine starts or stops.
    void set_CurrentTutorialStep(TutorialStep step) { _currenttutorialStep = step; }

    // This button and the five below are revealed one by one by their steps, or switched all
    // together by EnableButtons.
    engine::Ref<engine::GameObject> JumpBtn;
    engine::Ref<engine::GameObject> FlyBtn;
    engine::Ref<engine::GameObject> SprintBtn;
    engine::Ref<engine::GameObject> MeleeBtn;
    engine::Ref<engine::GameObject> FireBtn;
    engine::Ref<engine::GameObject> FireModeBtn;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> notificationPopup;
    // Hidden when the welcome popup appears, and shown again by EndTutorial, Skip or a check that
    // finds no entry left.
    engine::Ref<engine::GameObject> gameplayUI;
    engine::Ref<engine::GameObject> instructionBoard;
    // The popup serves both ends of the tutorial: this button goes with the welcome text, the
    // finish button with the closing one.
    engine::Ref<engine::GameObject> startTutorialBtn;
    engine::Ref<engine::GameObject> finishTutorialBtn;
    engine::Ref<engine::Text> instructionText;
    engine::Ref<engine::Text> notificationText;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> animationContainer;
    // When off, the check reports Done at once and neither reads nor stores a position.
    bool enableTuroial = true;
    // Seconds that a Waiting entry of the order list lasts.
    float timeWaiting = 1.0f;
    std::string welcomeMessage =
        "Welcome to tutorial! Here we will be guiding you into the gameplay and the functions of "
        "each and every button in this game. So Let's get started!!";
    std::string JoystickMessage =
        "This is a joystick. It will help you move the dragon. You can move the joystick with "
        "fingers in order to give movement to the dragon. It's actually simple. Move it "
        "horizontally and vertically to move the dragon in your desired direction. ";
    std::string DodgeRMessage =
        "Now you can also make your dragon to dodge in the left or right direction. Simply double "
        "tap on the right side of the joystick to dodge in the right side. Dodging can be very "
        "useful in avoiding enemy dragon's fireballs. ";
    std::string DodgeLMessage =
        "Now double tap on the left side of the joystick to dodge in the left side.";
    std::string jumpMessage =
        "You can also make the dragon jump by pressing the jump button. Go ahead press the jump "
        "button. ";
    std::string flyMessage =
        "Now it's time to fly. Press the fly button to make your dragon fly in the air. If you "
        "are in the air, you can go high by looking up and then moving forward through joystick. ";
    std::string sprintMessage =
        "You can also increase the speed of your dragon. Hold the sprint button while you are "
        "moving and your dragon's speed will increase. ";
    std::string meleeMessage =
        "Now it's time for some action. Press the melee button to do some melee fighting combos by "
        "your dragon. ";
    std::string fireBtnMessage =
        "After doing some melee combos, Now it's time to do some firing. Press the fire button "
        "throw some fireballs from the mouth of your dragon. Be careful using them decrease mana "
        "and if your mana gets empty, you can't throw more fireballs. You can upgrade your mana "
        "capacity in the upgrades section. ";
    std::string firemodeMessage =
        "This is the fire mode button. You can change the fire mode of your dragon to throwing "
        "fireballs or breathing fire. Fireballs cost less mana but are not very effective while "
        "fire breath is very effective at short distance but cost more mana. So use it wisely ";
    // Preference that marks the first check as made; ResetTutorial leaves it as it is.
    static constexpr const char* FirstLoadGameKey = "FirstLoadGameKey";
    std::string finishMessage =
        "Awesome!! Now you are ready to go. Just remember that collect all the energy checkpoints "
        "and kill the enemy dragon in the upcoming levels. Of course the enemy dragon hasn't come "
        "yet but he will be present in the upcoming levels ";
    // May hold Waiting entries as pauses, and the same step twice, since each run clears its flag
    // first. With an empty list the check goes straight to gameplay.
    std::vector<TutorialStep> tutorialOrderList;
    // A position in tutorialOrderList, not a TutorialStep value: in the order Jump, Waiting, Fly,
    // index 2 is Fly, whose value is 4. It equals the list's size once all entries are done.
    int currentStepIndex = 0;
    // The completion flags can be set at any time, but one set before its step begins is cleared
    // and does not count.
    bool isCompleteJoystick = false;
    bool isCompleteDodgeR = false;
    bool isCompleteDodgeL = false;
    bool isCompleteJump = false;
    bool isCompleteFly = false;
    bool isCompleteSprint = false;
    bool isCompleteMelee = false;
    bool isCompleteFireBtn = false;
    bool isCompleteFireMode = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override { m_LoadingComplete.Reset(); }

    // Bound in scene data.
    void StartTutorial();
    void EndTutorial();
    void Skip();
    void EnableButtons(bool flag);
    void ResetTutorial();
    void OnCompleteJoystickTutorial() { isCompleteJoystick = true; }
    void OnCompleteDodgeRTutorial() { isCompleteDodgeR = true; }
    void OnCompleteDodgeLTutorial() { isCompleteDodgeL = true; }
    void OnCompleteJumpTutorial() { isCompleteJump = true; }
    void OnCompleteFlyTutorial() { isCompleteFly = true; }
    void OnCompleteSprintTutorial() { isCompleteSprint = true; }
    void OnCompleteMeleeTutorial() { isCompleteMelee = true; }
    void OnCompleteFireBtnTutorial() { isCompleteFireBtn = true; }
    void OnCompleteFireModeTutorial() { isCompleteFireMode = true; }

    /// The hub's loading event.
    void OnCompleteLoadingModel();
    void CheckTutorial();
    void MoveNextTutorialStep(int index);
    void CheckEndTutorial();
    void FinishTotalTutorial();

private:
    /// The step's completion flag; nullptr for Waiting and Done.
    bool* CompletionFlag(TutorialStep step);
    /// Clears the flags of `step` and of every step after it.
    void ClearFlagsFrom(TutorialStep step);
    const std::string& Message(TutorialStep step) const;
    /// The button a step reveals, or nullptr.
    engine::GameObject* Button(TutorialStep step) const;
    /// Counts the entry as done, stores where to resume and goes on.
    void CompleteEntry(TutorialStep entry);
    void SaveStepIndex(int index) const;

    engine::Routine CR_CheckTutorial();
    /// The routine of one step (CR_TutorialJoystick ... CR_TutorialFireMode).
    engine::Routine CR_TutorialStep(TutorialStep step);
    engine::Routine CR_WaitingNextStep(float delay);

    static inline engine::Ref<TutorialManager> s_Instance;

    // With a different key, progress stored under this one is not found and the check begins at
    // entry 0.
    std::string _tutorialStepSaveKey = "TUTORIAL_STEP_SAVE_KEY";
    TutorialStep _currenttutorialStep = TutorialStep::Joystick;
    // While this is reset, the loading event starts no check.
    engine::Subscription m_LoadingComplete;
};

}  // namespace _Pelmora
