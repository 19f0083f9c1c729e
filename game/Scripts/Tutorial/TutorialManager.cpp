/*
 * Runs the tutorial as a chain of routines driven by currentStepIndex, a position in
 * tutorialOrderList. The loading event leads, after a short delay, to CheckTutorial, which reads
 * the stored position and shows either the welcome popup or the gameplay interface. StartTutorial
 * begins the current entry; its routine waits for a completion flag or a delay, then CompleteEntry
 * advances and stores the position, and CheckEndTutorial starts the next entry or shows the
 * closing popup. EndTutorial and Skip hide the tutorial and bring the gameplay interface back.
 */
#include "Scripts/Tutorial/TutorialManager.h"

#include "_Vantrel/Scripts/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>

namespace _Pelmora {

const char* ToString(TutorialStep step) {
    switch (step) {
        case TutorialStep::Joystick:
            return "Joystick";
        case TutorialStep::DodgeR:
            return "DodgeR";
        case TutorialStep::DodgeL:
            return "DodgeL";
        case TutorialStep::Jump:
            return "Jump";
        case TutorialStep::Fly:
            return "Fly";
        case TutorialStep::Sprint:
            return "Sprint";
        case TutorialStep::Melee:
            return "Melee";
        case TutorialStep::FireBtn:
            return "FireBtn";
        case TutorialStep::FireMode:
            return "FireMode";
        case TutorialStep::Waiting:
            return "Waiting";
        case TutorialStep::Done:
            return "Done";
    }
    // Reached only by a number outside the enum, such as one cast from an int.
    return "?";
}

namespace {

// Covers the values 0 to 8, which have a flag and a message. It relies on the enum's order, so a
// new step must lie between Joystick and FireMode.
bool IsStep(TutorialStep value) {
    return value >= TutorialStep::Joystick && value <= TutorialStep::FireMode;
}

}  // namespace

void TutorialManager::Awake() {
    // The newest manager wins: only the older component goes, its object stays.
    if (TutorialManager* old = s_Instance.get(); old && old != this)
        engine::DestroyImmediate(*old);
    s_Instance = engine::Ref<TutorialManager>(*this);
}

void TutorialManager::OnEnable() {
    // The handler captures this, so the subscription is kept in a member that OnDisable resets;
    // each enabling subscribes anew.
    m_LoadingComplete =
        _Vantrel::GameManager::CompleteLoadingModel.Subscribe([this] { OnCompleteLoadingModel(); });
}

void TutorialManager::Start() {
    // Hidden until a check finds entries left.
    container->SetActive(false);
}

void TutorialManager::OnCompleteLoadingModel() {
    StartRoutine(CR_CheckTutorial());
}

engine::Routine TutorialManager::CR_CheckTutorial() {
    co_await engine::Seconds(0.05);
    CheckTutorial();
}

void TutorialManager::CheckTutorial() {
    if (!enableTuroial) {
        _currenttutorialStep = TutorialStep::Done;
        return;
    }
    // The stored number is a position in the order list, 0 when nothing is stored. With nine
    // entries, 3 resumes at the fourth and 9 means that all are done.
    currentStepIndex = engine::PlayerPrefs::GetInt(_tutorialStepSaveKey, 0);
    if (currentStepIndex < 0) {
        engine::Log::Warning(fmt::format(
            "The stored tutorial step {} is below the first: the tutorial starts from its first "
            "entry",
            currentStepIndex));
        currentStepIndex = 0;
    }
    // The first check starts from entry 0 whatever position was stored, then sets the mark so that
    // later checks keep theirs.
    if (engine::PlayerPrefs::GetInt(FirstLoadGameKey, 0) == 0) {
        currentStepIndex = 0;
        SaveStepIndex(0);
        engine::PlayerPrefs::SetInt(FirstLoadGameKey, 1);
    }
    if (currentStepIndex < static_cast<int>(tutorialOrderList.size())) {
        // The welcome popup, also when the player resumes half-way.
        _currenttutorialStep = TutorialStep::Waiting;
        gameplayUI->SetActive(false);
        container->SetActive(true);
        notificationPopup->SetActive(true);
        startTutorialBtn->SetActive(true);
        finishTutorialBtn->SetActive(false);
        instructionBoard->SetActive(false);
        notificationText->set_text(welcomeMessage);
        animationContainer->SetActive(false);
    } else {
        container->SetActive(false);
        gameplayUI->SetActive(true);
        _currenttutorialStep = TutorialStep::Done;
    }
}

void TutorialManager::StartTutorial() {
    notificationPopup->SetActive(false);
    instructionBoard->SetActive(true);
    MoveNextTutorialStep(currentStepIndex);
}

// Callers pass currentStepIndex. The index given is not stored and CompleteEntry advances the
// member, so another number would start one entry and count a different one.
void TutorialManager::MoveNextTutorialStep(int index) {
    if (index < 0 || index >= static_cast<int>(tutorialOrderList.size())) {
        engine::Log::Warning(fmt::format("The tutorial has no entry {} of {}: nothing starts",
                                         index, tutorialOrderList.size()));
        return;
    }
    const TutorialStep entry = tutorialOrderList[static_cast<std::size_t>(index)];
    if (IsStep(entry)) {
        EntryStarted.Raise(index, entry);
        StartRoutine(CR_TutorialStep(entry));
    } else if (entry == TutorialStep::Waiting) {
        EntryStarted.Raise(index, entry);
        StartRoutine(CR_WaitingNextStep(timeWaiting));
    }
    // Done, or a value that is no entry, starts nothing: the tutorial stays here.
}

engine::Routine TutorialManager::CR_TutorialStep(TutorialStep step) {
    // Forgets actions made before the step began, so a jump during the joystick step does not
    // complete the jump step at once.
    ClearFlagsFrom(step);
    _currenttutorialStep = step;
    instructionText->set_text(Message(step));
    instructionBoard->SetActive(true);
    animationContainer->SetActive(true);
    if (engine::GameObject* button = Button(step))
        button->SetActive(true);
    // The animator gets the step's value plus one: Joystick sets 1, Jump 4 and FireMode 9, so no
    // step sets 0.
    animator->SetInteger("AniIndex", static_cast<int>(step) + 1);
    // MoveNextTutorialStep lets only values with a flag through to here, so the pointer is not
    // null. It points into this component, and the wait keeps reading it until the player's action
    // sets the flag.
    const bool* flag = CompletionFlag(step);
    auto performed = [flag] { return *flag; };
    co_await engine::Until(performed);
    CompleteEntry(step);
}

engine::Routine TutorialManager::CR_WaitingNextStep(float delay) {
    ClearFlagsFrom(TutorialStep::Joystick);
    _currenttutorialStep = TutorialStep::Waiting;
    // Nothing is taught during the pause; the next step's routine shows the board and the
    // animation again.
    instructionBoard->SetActive(false);
    animationContainer->SetActive(false);
    co_await engine::Seconds(delay);
    CompleteEntry(TutorialStep::Waiting);
}

void TutorialManager::CompleteEntry(TutorialStep entry) {
    // The index moves before it is stored, so a resumed tutorial begins after the finished entry.
    // Completing entry 2 stores 3, raises EntryCompleted with 2 and goes on to entry 3.
    ++currentStepIndex;
    SaveStepIndex(currentStepIndex);
    EntryCompleted.Raise(currentStepIndex - 1, entry);
    CheckEndTutorial();
}

void TutorialManager::CheckEndTutorial() {
    if (currentStepIndex < static_cast<int>(tutorialOrderList.size()))
        MoveNextTutorialStep(currentStepIndex);
    else
        FinishTotalTutorial();
}

void TutorialManager::FinishTotalTutorial() {
    notificationPopup->SetActive(true);
    notificationText->set_text(finishMessage);
    startTutorialBtn->SetActive(false);
    finishTutorialBtn->SetActive(true);
    instructionBoard->SetActive(false);
    // The state stays Waiting while the closing popup is up; EndTutorial is what turns it to Done.
    _currenttutorialStep = TutorialStep::Waiting;
    ClearFlagsFrom(TutorialStep::Joystick);
    animationContainer->SetActive(false);
}

void TutorialManager::EndTutorial() {
    container->SetActive(false);
    gameplayUI->SetActive(true);
    _currenttutorialStep = TutorialStep::Done;
}

void TutorialManager::Skip() {
    gameplayUI->SetActive(true);
    container->SetActive(false);
    // Stores the same position as a tutorial played to its end, so the next check finds no entry
    // left.
    currentStepIndex = static_cast<int>(tutorialOrderList.size());
    SaveStepIndex(currentStepIndex);
    _currenttutorialStep = TutorialStep::Done;
}

void TutorialManager::EnableButtons(bool flag) {
    for (engine::Ref<engine::GameObject>* button :
         {&JumpBtn, &FlyBtn, &MeleeBtn, &SprintBtn, &FireModeBtn, &FireBtn})
        (*button)->SetActive(flag);
}

void TutorialManager::ResetTutorial() {
    // What is in memory stays: only the next check reads this.
    SaveStepIndex(0);
}

void TutorialManager::SaveStepIndex(int index) const {
    engine::PlayerPrefs::SetInt(_tutorialStepSaveKey, index);
}

bool* TutorialManager::CompletionFlag(TutorialStep step) {
    switch (step) {
        case TutorialStep::Joystick:
            return &isCompleteJoystick;
        case TutorialStep::DodgeR:
            return &isCompleteDodgeR;
        case TutorialStep::DodgeL:
            return &isCompleteDodgeL;
        case TutorialStep::Jump:
            return &isCompleteJump;
        case TutorialStep::Fly:
            return &isCompleteFly;
        case TutorialStep::Sprint:
            return &isCompleteSprint;
        case TutorialStep::Melee:
            return &isCompleteMelee;
        case TutorialStep::FireBtn:
            return &isCompleteFireBtn;
        case TutorialStep::FireMode:
            return &isCompleteFireMode;
        case TutorialStep::Waiting:
        case TutorialStep::Done:
            break;
    }
    return nullptr;
}

// Starting at Jump, value 3, this clears flags 3 to 8 and leaves the joystick and dodge flags
// alone. From Waiting or Done the loop does not run.
void TutorialManager::ClearFlagsFrom(TutorialStep step) {
    for (int value = static_cast<int>(step); value <= static_cast<int>(TutorialStep::FireMode);
         ++value) {
        if (bool* flag = CompletionFlag(static_cast<TutorialStep>(value)))
            *flag = false;
    }
}

const std::string& TutorialManager::Message(TutorialStep step) const {
    switch (step) {
        case TutorialStep::DodgeR:
            return DodgeRMessage;
        case TutorialStep::DodgeL:
            return DodgeLMessage;
        case TutorialStep::Jump:
            return jumpMessage;
        case TutorialStep::Fly:
            return flyMessage;
        case TutorialStep::Sprint:
            return sprintMessage;
        case TutorialStep::Melee:
            return meleeMessage;
        case TutorialStep::FireBtn:
            return fireBtnMessage;
        case TutorialStep::FireMode:
            return firemodeMessage;
        default:
            return JoystickMessage;
    }
}

engine::GameObject* TutorialManager::Button(TutorialStep step) const {
    switch (step) {
        case TutorialStep::Jump:
            return &*JumpBtn;
        case TutorialStep::Fly:
            return &*FlyBtn;
        case TutorialStep::Sprint:
            return &*SprintBtn;
        case TutorialStep::Melee:
            return &*MeleeBtn;
        case TutorialStep::FireBtn:
            return &*FireBtn;
        case TutorialStep::FireMode:
            return &*FireModeBtn;
        // Joystick and the two dodges reveal no button, and the step's routine skips that part on
        // null.
        default:
            return nullptr;
    }
}

}  // namespace _Pelmora
