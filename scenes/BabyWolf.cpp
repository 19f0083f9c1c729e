// The young animal's first level, "baby_wolf1": the mission with the controls tutorial over it,
// the mother's dialogue that stops time, the cutscene that leads the cub to the den with the
// player's input taken away, a message zone by the river, the story told on a label, and small
// effects.

#include "Missions.h"
#include "SceneNames.h"
#include "Widgets.h"

#include "Dialogue System/DialogueManager.h"
#include "Dialogue System/DialogueTrigger.h"
#include "Scripts/Messages/DisplayTextOnZoneEnter.h"
#include "Scripts/Messages/EventSpriteMessageSystem.h"
#include "Scripts/Messages/TextEffects.h"
#include "Scripts/MyScripts/MyEndGameScreen.h"
#include "Scripts/SceneEffects/HideObjectWithDelay.h"
#include "Scripts/SceneEffects/SpawnParticleSpawn.h"
#include "Scripts/SceneEffects/TweenAnimationGroup.h"
#include "Scripts/Tutorial/TutorialManager.h"
#include "Timeline/CutsceneScriptControl/CutsceneScriptControlClip.h"
#include "Timeline/CutsceneScriptControl/CutsceneScriptControlTrack.h"
#include "Timeline/TimeMachine/TimeMachineClip.h"
#include "Timeline/TimeMachine/TimeMachineTrack.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Timeline.h"
#include "engine/packages/animal/InputEvents.h"
#include "engine/packages/animal/Triggers.h"
#include "engine/packages/animal/Variables.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Effects.h"
#include "engine/ui/TweenAnimation.h"

#include <functional>
#include <string>
#include <vector>

namespace scenes {
namespace {

using _Pelmora::TutorialManager;
using _Pelmora::TutorialStep;
using engine::GameObject;
using engine::Ref;

/// The name the cutscene's clips know the player's input by.
constexpr const char* kPlayerInputReference = "PlayerInput";
/// The cutscene stands at its pause until the player follows; it goes on from here.
constexpr double kAfterDenPause = 4.5;

/// What the level's scenes share across the run.
struct BabyWolfAssets {
    /// Set once the cub has heard its mother out; the cutscene then skips her greeting.
    engine::animal::BoolVar* metMother;
    // Made once and played by each scene's own director, so it names the player's input instead of
    // pointing at it.
    engine::TimelineAsset* denCutscene;
    engine::Prefab* sparkle;
};

/// The cutscene of the way to the den: the player's input is off until its end; it skips the
/// greeting when the cub has met its mother, and waits at the den for the player to follow.
engine::TimelineAsset& CreateDenCutscene(engine::Engine& engine,
                                         engine::animal::BoolVar& metMother) {
    // Two tracks run side by side, with clips given as start and length in seconds. The input
    // track covers 0 to 5.5; the flow track has its jump at 0.5, the greeting at 1, the den at 3
    // and the pause from 4 to 4.5. The pause falls inside the "Input off" clip, so the player has
    // no control while the cutscene waits.
    auto& timeline = engine.CreateAsset<engine::TimelineAsset>("DenCutscene");
    auto& input = timeline.CreateTrack<CutsceneScriptControlTrack>("Player input");
    auto& away = input.CreateClip<CutsceneScriptControlClip>(0, 5, "Input off");
    // The asset is made before any scene exists and outlives them, so it can't hold the input
    // itself. BuildCutscene binds this name to the input of the scene just built.
    away.playerInput.exposedName = kPlayerInputReference;
    away.template_.playerInputEnabled = false;
    // Starts exactly where the first clip ends, so the input comes back at 5, half a second after
    // the point the cutscene resumes from.
    auto& back = input.CreateClip<CutsceneScriptControlClip>(5, 0.5, "Input on");
    back.playerInput.exposedName = kPlayerInputReference;
    back.template_.playerInputEnabled = true;

    using Action = TimeMachineClip::TimeMachineAction;
    auto& flow = timeline.CreateTrack<TimeMachineTrack>("Flow");
    auto& arrive = flow.CreateClip<TimeMachineClip>(0, 0.5);
    arrive.markerLabel = "Arrive";
    // Sits before the greeting at 1 so that it can pass over it. With MetMother true, the cutscene
    // goes from here to the clip labelled "Den" at 3; with it false, it plays on into the
    // greeting.
    auto& skipGreeting = flow.CreateClip<TimeMachineClip>(0.5, 0.5);
    skipGreeting.action = Action::JumpToMarker;
    skipGreeting.markerToJumpTo = "Den";
    skipGreeting.condition = TimeMachineClip::Condition::MBoolVar;
    // The variable is an asset, so the clip can hold it directly and the director needs no binding
    // for it, unlike the player's input.
    skipGreeting.mBoolVar.defaultValue = metMother;
    skipGreeting.mBoolVarCompare = true;
    auto& greeting = flow.CreateClip<TimeMachineClip>(1, 0.5);
    greeting.markerLabel = "Greeting";
    auto& den = flow.CreateClip<TimeMachineClip>(3, 0.5);
    // Must match the jump's markerToJumpTo letter for letter.
    den.markerLabel = "Den";
    // The length is worked out so that the clip ends at kAfterDenPause: 4.5 - 4 = 0.5. That
    // constant has to stay above 4, or the clip has no length, and below 5, or resuming would skip
    // the rest of the "Input off" clip.
    auto& wait = flow.CreateClip<TimeMachineClip>(4, kAfterDenPause - 4);
    wait.action = Action::Pause;
    return timeline;
}

// Called once, at registration, and not per scene load. MetMother therefore keeps its value when
// the level is loaded again in the same run, and the cutscene then skips the greeting.
BabyWolfAssets CreateBabyWolfAssets(engine::Engine& engine) {
    BabyWolfAssets made{};
    made.metMother = &engine.CreateAsset<engine::animal::BoolVar>("MetMother");
    // Comes after metMother, which is dereferenced here and stored in the jump clip.
    made.denCutscene = &CreateDenCutscene(engine, *made.metMother);
    // The builder starts the particles itself, so a new sparkle doesn't depend on its spawner to
    // play it.
    made.sparkle = &engine.CreateAsset<engine::Prefab>("Sparkle", [](GameObject& root) {
        auto& particles = root.AddComponent<engine::ParticleSystem>();
        particles.Play();
    });
    return made;
}

// A sphere of radius 1.5 that notices entry without blocking the way. "MotherWolf" at z 8, for
// example, reaches from z 6.5 to 9.5. Callers take the collider's object and add the component
// that reacts.
engine::Collider& MakeZone(const std::string& name, engine::Vector3 at) {
    GameObject& zone = GameObject::Create(name);
    zone.transform().set_position(at);
    auto& collider = zone.AddComponent<engine::SphereCollider>();
    collider.isTrigger = true;
    collider.radius = 1.5f;
    return collider;
}

// Without a parent the canvas stands at the top of the scene. With one it becomes a panel that is
// hidden along with its parent and can also be switched on its own.
GameObject& MakeCanvas(const std::string& name, engine::Transform* parent = nullptr) {
    GameObject& object = GameObject::Create(name, parent);
    object.AddComponent<engine::Canvas>();
    return object;
}

// The label is what the player reads and the action is what gets raised; they differ for "Fire
// Mode" and "FireMode". The action must be spelled as in BuildPlayerInput, or the button reaches
// neither the animator nor the tutorial.
struct Control {
    const char* label;
    const char* action;
};
/// The on-screen controls, each raising the player's action of its name.
constexpr Control kControls[] = {{"Jump", "Jump"},   {"Fly", "Fly"},   {"Sprint", "Sprint"},
                                 {"Melee", "Melee"}, {"Fire", "Fire"}, {"Fire Mode", "FireMode"}};

/// The six control buttons under `parent`, in kControls' order.
std::vector<GameObject*> MakeControls(engine::Transform& parent,
                                      Ref<engine::animal::InputEventListener> input) {
    // Callers pick buttons by position, so the order of this list is part of the contract: 0 is
    // Jump and 5 is FireMode.
    std::vector<GameObject*> buttons;
    for (const Control& control : kControls) {
        const std::string action = control.action;
        // A press goes through the input's Raise, not straight to the cub or the tutorial, so it
        // sets off the same listeners as the action itself.
        buttons.push_back(&MakeButton(parent, control.label, input,
                                      [action](engine::animal::InputEventListener& pressed) {
                                          pressed.Raise(action);
                                      })
                               .gameObject());
    }
    return buttons;
}

/// The player's input: the arrows move, Q and E dodge, the buttons do the rest. Each action is
/// what the tutorial waits for, and plays on the cub's animator.
engine::animal::InputEventListener& BuildPlayerInput(GameObject& player,
                                                     Ref<TutorialManager> tutorial) {
    // Keys and on-screen buttons both end in a named action, and each action has two listeners:
    // one sets the animator trigger of the same name, the other tells the tutorial that its step
    // is done. The tutorial must exist by now; the buttons are made later, since they need this
    // input.
    auto& input = player.AddComponent<engine::animal::InputEventListener>();
    engine::Animator* cubAnimator = nullptr;
    if (engine::Transform* cub = player.transform().Find("WolfCub"))
        cubAnimator = &cub->gameObject().AddComponent<engine::Animator>();
    struct Action {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything; the
        // tutorial reaches them as the argument.
        void (*completes)(TutorialManager&);
    };
    const Action actions[] = {
        {"Move", [](TutorialManager& t) { t.OnCompleteJoystickTutorial(); }},
        {"DodgeRight", [](TutorialManager& t) { t.OnCompleteDodgeRTutorial(); }},
        {"DodgeLeft", [](TutorialManager& t) { t.OnCompleteDodgeLTutorial(); }},
        {"Jump", [](TutorialManager& t) { t.OnCompleteJumpTutorial(); }},
        {"Fly", [](TutorialManager& t) { t.OnCompleteFlyTutorial(); }},
        {"Sprint", [](TutorialManager& t) { t.OnCompleteSprintTutorial(); }},
        {"Melee", [](TutorialManager& t) { t.OnCompleteMeleeTutorial(); }},
        {"Fire", [](TutorialManager& t) { t.OnCompleteFireBtnTutorial(); }},
        {"FireMode", [](TutorialManager& t) { t.OnCompleteFireModeTutorial(); }},
    };
    for (const Action& action : actions) {
        // Copied into the listener by value, because the listener runs long after this function's
        // table is gone.
        const std::string name = action.name;
        input.actions[name].AddListener(cubAnimator,
                                        [name](engine::Animator& cub) { cub.SetTrigger(name); });
        input.actions[name].AddListener(tutorial, action.completes);
    }
    // The four arrows share one action, so pressing any of them completes the joystick step.
    for (engine::KeyCode arrow : {engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow,
                                  engine::KeyCode::UpArrow, engine::KeyCode::DownArrow})
        input.keys.emplace_back(arrow, "Move");
    input.keys.emplace_back(engine::KeyCode::E, "DodgeRight");
    input.keys.emplace_back(engine::KeyCode::Q, "DodgeLeft");
    return input;
}

// Returns the manager without its control buttons. They need the player's input, which in turn
// needs this tutorial, so BuildBabyWolfLevel makes the three in that order and fills in the button
// fields last.
TutorialManager& BuildTutorial(GameObject& gameplay) {
    auto& tutorial = GameObject::Create("TutorialManager").AddComponent<TutorialManager>();
    // The popup, the board, the hints, the Skip button and later the taught controls all hang
    // under this container, so switching it off hides the whole tutorial.
    GameObject& container = MakeCanvas("Tutorial");
    tutorial.container = container;
    // This is the mission's HUD, which also carries the second set of controls used in play.
    tutorial.gameplayUI = gameplay;

    GameObject& popup = MakeCanvas("TutorialPopup", &container.transform());
    tutorial.notificationPopup = popup;
    tutorial.notificationText = MakeText(popup.transform(), "NotificationText", "");
    tutorial.startTutorialBtn =
        MakeButton(popup.transform(), "Start", tutorial, &TutorialManager::StartTutorial)
            .gameObject();
    tutorial.finishTutorialBtn =
        MakeButton(popup.transform(), "Finish", tutorial, &TutorialManager::EndTutorial)
            .gameObject();

    GameObject& board = MakeCanvas("InstructionBoard", &container.transform());
    tutorial.instructionBoard = board;
    tutorial.instructionText = MakeText(board.transform(), "InstructionText", "");

    GameObject& hints = GameObject::Create("HintAnimation", &container.transform());
    tutorial.animationContainer = hints;
    tutorial.animator = hints.AddComponent<engine::Animator>();

    // Placed under the container and not the popup, so it stays within reach when the popup is
    // hidden.
    MakeButton(container.transform(), "Skip", tutorial, &TutorialManager::Skip);

    // The order in which the steps are taught. Waiting stands between the moves made with keys and
    // those made with the buttons; it is the one step without a message below and without an
    // action in BuildPlayerInput.
    tutorial.tutorialOrderList = {
        TutorialStep::Joystick, TutorialStep::DodgeR,  TutorialStep::DodgeL, TutorialStep::Waiting,
        TutorialStep::Jump,     TutorialStep::Fly,     TutorialStep::Sprint, TutorialStep::Melee,
        TutorialStep::FireBtn,  TutorialStep::FireMode};
    tutorial.welcomeMessage =
        "Welcome, little wolf! Before you leave the den, let's learn how to move through the "
        "forest.";
    tutorial.JoystickMessage = "This is the joystick. Move it to walk wherever you like.";
    tutorial.DodgeRMessage =
        "Double tap the right side of the joystick to leap aside to the right.";
    tutorial.DodgeLMessage = "Now double tap its left side to leap aside to the left.";
    tutorial.jumpMessage = "Press the jump button to spring over roots and stones.";
    tutorial.flyMessage = "Press the fly button to bound high through the ferns.";
    tutorial.sprintMessage = "Hold the sprint button while you move to run as fast as you can.";
    tutorial.meleeMessage = "Press the melee button to snap and scratch at whatever attacks you.";
    tutorial.fireBtnMessage = "Press the fire button to howl and scare the smaller beasts away.";
    tutorial.firemodeMessage =
        "The fire mode button switches between a short bark and a long howl.";
    tutorial.finishMessage = "Well done! Now you are ready. Follow the river and find your mother.";
    return tutorial;
}

// Walking into the mother's zone stops time through the manager, "Continue" steps through her
// sentences, and the end of the dialogue sets MetMother, which the den cutscene reads.
void BuildDialogue(const BabyWolfAssets& baby) {
    GameObject& holder = GameObject::Create("DialogueManager");
    // The manager and its animator sit on the holder, not on the popup, so they stay active while
    // the popup is hidden.
    auto& manager = holder.AddComponent<DialogueManager>();
    GameObject& popup = MakeCanvas("DialoguePopup", &holder.transform());
    popup.SetActive(false);
    manager.popupPanel = popup;
    manager.nameText = MakeText(popup.transform(), "SpeakerName", "");
    manager.dialogueText = MakeText(popup.transform(), "DialogueText", "");
    manager.backFade =
        GameObject::Create("Backdrop", &popup.transform()).AddComponent<engine::Image>();
    MakeButton(popup.transform(), "Continue", manager, &DialogueManager::DisplayNextSentence);
    // The popup's open animation: it stands full height again once "IsOpen" is set.
    auto& animator = holder.AddComponent<engine::Animator>();
    manager.animator = animator;
    // Reacts only to "IsOpen" turning true. Other parameters, and "IsOpen" turning false, leave
    // the panel's scale alone.
    animator.onBoolSet.AddListener(popup,
                                   [](GameObject& panel, const std::string& parameter, bool value) {
                                       if (parameter == "IsOpen" && value)
                                           panel.transform().set_localScale(engine::Vector3::one());
                                   });
    // The pointer is copied out so that the listener, which runs later, holds the asset's address
    // and not a reference to this function's parameter.
    engine::animal::BoolVar* metMother = baby.metMother;
    manager.OnEndDialogue.AddListener([metMother] { metMother->SetValue(true); });

    // The zone ends at z 9.5 and "DenPath" starts at 14.5, so the two never overlap. A cub that
    // walks around its mother still reaches the cutscene, with MetMother false, and gets the
    // greeting there.
    auto& mother = MakeZone("MotherWolf", {0, 0, 8}).gameObject().AddComponent<DialogueTrigger>();
    mother.dialogue.name = "Mother Wolf";
    mother.dialogue.sentences = {"There you are, little one.",
                                 "The den is past the ferns. Stay close and follow me."};
    // The world holds still while she speaks.
    mother.TriggerEnter.AddListener(manager, &DialogueManager::TimeStop);
}

// Entering "DenPath" plays the cutscene, whose clips switch the input off and later on. The
// caption follows the input's own events, so it needs no clip, and anything else that disabled
// this input would show it too.
void BuildCutscene(const BabyWolfAssets& baby, engine::animal::InputEventListener& input) {
    GameObject& holder = GameObject::Create("Cutscene");
    auto& director = holder.AddComponent<engine::PlayableDirector>();
    director.playableAsset = baby.denCutscene;
    // Has to be done for each scene built, since the input is new each time, and before Play, so
    // that the clips can find it by name.
    director.SetReferenceValue(kPlayerInputReference, Ref<engine::Object>(&input));

    // The caption stands while the cutscene has the player's input.
    GameObject& caption = MakeCanvas("CutsceneCaption");
    // Hidden at first along with its "Follow" button, which can therefore be pressed only while
    // the input is off.
    caption.SetActive(false);
    MakeText(caption.transform(), "Caption", "Your mother leads the way to the den.");
    // Ignores presses until the pause is reached. At time 2, for example, the cutscene is still
    // playing and nothing happens; once it is paused, a press moves it to 4.5, and at 5 the input
    // returns and the caption goes.
    MakeButton(caption.transform(), "Follow", director, [](engine::PlayableDirector& cutscene) {
        if (cutscene.state() != engine::PlayableDirector::PlayState::Paused)
            return;
        // The time is moved before resuming, because the cutscene stands inside the pause clip,
        // which runs from 4 to 4.5, and could be stopped by it again.
        cutscene.set_time(kAfterDenPause);
        cutscene.Resume();
    });
    input.OnInputDisabled.AddListener(caption, [](GameObject& shown) { shown.SetActive(true); });
    input.OnInputEnabled.AddListener(caption, [](GameObject& shown) { shown.SetActive(false); });

    MakeZone("DenPath", {0, 0, 16})
        .gameObject()
        .AddComponent<engine::animal::TriggerProxy>()
        .OnTriggerEntered.AddListener(director, &engine::PlayableDirector::Play);
}

void BuildRiverMessages() {
    GameObject& messages = MakeCanvas("Messages");
    engine::Text& label = MakeText(messages.transform(), "ZoneMessage", "");
    // A canvas apart from the messages, so hiding the sign leaves the zone's label in place.
    GameObject& sign = MakeCanvas("RiverSign");
    MakeText(sign.transform(), "SignText", "River ahead");
    // On an object of its own: a delayed hide shouldn't depend on the object that it switches off.
    auto& hider = GameObject::Create("SignHider").AddComponent<HideObjectWithDelay>();
    // A Ref, because the listener runs much later and must be able to tell whether the sign still
    // exists.
    const Ref<GameObject> signRef(sign);

    auto& zone =
        MakeZone("RiverBank", {-6, 0, 4}).gameObject().AddComponent<DisplayTextOnZoneEnter>();
    zone.displayText = label;
    zone.messagesToShow = {"The river runs fast here.",
                           "Cross only where the stones break the water."};
    // Once the cub has read them, the sign goes a little later.
    zone.onDialoguesFinished.AddListener(hider, [signRef](HideObjectWithDelay& hiding) {
        if (signRef)
            hiding.HideObject(*signRef);
    });
}

/// The story: its first line fades in as the level starts (hushing the music while the level
/// lasts), and the old stone by the meadow types its tale when the cub comes to it.
void BuildStory() {
    // One label serves both lines. It starts with the spring sentence, and the stone's tale is
    // typed through the same TextEffects, so the two are never side by side.
    GameObject& story = MakeCanvas("Story");
    engine::Text& label = MakeText(story.transform(), "StoryText",
                                   "Spring. A cub leaves the den for the first time.");
    auto& effects = label.gameObject().AddComponent<TextEffects>();
    effects.textLabel = label;
    MakeZone("OldStone", {12, 0, 10})
        .gameObject()
        .AddComponent<engine::animal::TriggerProxy>()
        .OnTriggerEntered.AddListener(effects, [](TextEffects& story) {
            // `story` here is the listener's TextEffects parameter, which hides the canvas of the
            // same name outside the lambda.
            story.StartTypewriterEffect("Wolves crossed here long ago.");
        });
}

// Hooks effects onto objects that BuildMission has already made, so it needs a finished scene. It
// relies on each star, and on the last thing, having a TriggerProxy, since the result of
// GetComponent is used unchecked.
void BuildEffects(const BabyWolfAssets& baby, const MissionScene& scene, const Assets& assets) {
    // A picture pops up for each star.
    GameObject& message = MakeCanvas("PictureMessage");
    auto& pictures = message.AddComponent<EventSpriteMessageSystem>();
    pictures.eventImage =
        GameObject::Create("Picture", &message.transform()).AddComponent<engine::Image>();
    const Ref<engine::Sprite> starPicture(assets.starAchieved);
    pictures.sprites.push_back(starPicture);
    for (GameObject* star : scene.stars) {
        star->GetComponent<engine::animal::TriggerProxy>()->OnTriggerEntered.AddListener(
            pictures,
            [starPicture](EventSpriteMessageSystem& shown) { shown.ShowMessage(starPicture); });
    }

    // Sparkles where the last thing is cleared.
    if (!scene.things.empty()) {
        // Last in the list, not in time: if the player clears this thing first, the sparkles come
        // then. The check for an empty list is needed because back() on an empty vector is
        // undefined.
        GameObject* thing = scene.things.back();
        GameObject& spawnerObject = GameObject::Create("SparkleSpawner");
        // The position is read once, now, into a separate object, so the spawner keeps its place
        // whatever becomes of the thing.
        spawnerObject.transform().set_position(thing->transform().position());
        auto& spawner = spawnerObject.AddComponent<SpawnParticleSpawn>();
        spawner.particalTemplate = baby.sparkle;
        thing->GetComponent<engine::animal::TriggerProxy>()->OnTriggerEntered.AddListener(
            spawner, &SpawnParticleSpawn::Spawn);
    }

    // The end screen's stars pulse as it opens.
    auto& celebration = GameObject::Create("Celebration").AddComponent<TweenAnimationGroup>();
    // Without a score panel the group stays empty, and the end screen's listener is still added
    // below.
    if (auto* panel = scene.endScreen->scorePanel.get()) {
        for (const Ref<engine::Image>& star : panel->starImages) {
            auto& pulse = star->gameObject().AddComponent<engine::TweenAnimation>();
            pulse.endValue = {1.25f, 1.25f, 1.25f};
            pulse.duration = 0.3f;
            // With Yoyo the second loop runs backwards: 0.3 seconds out to 1.25 and 0.3 back, so a
            // star ends at the size it began with. An odd count would leave it at the end value.
            pulse.loops = 2;
            pulse.loopType = engine::LoopType::Yoyo;
            celebration.tweenAnimations.emplace_back(pulse);
        }
    }
    scene.endScreen->OnEndGameScreenOpen.AddListener(celebration,
                                                     &TweenAnimationGroup::PlayAllAnimations);
}

// The order matters. The mission supplies the player, the HUD and the end screen; the tutorial
// needs the HUD, the input needs the tutorial, and the buttons and the cutscene need the input.
void BuildBabyWolfLevel(const Assets& assets, const BabyWolfAssets& baby) {
    // A long countdown: the tutorial and the cutscene take their time.
    const MissionScene scene = BuildMission(assets, {1, 300, true});
    GameObject& player = *scene.player;
    if (engine::Transform* cub = player.transform().Find("WolfCub")) {
        // The zones that wait for the animal hear of the cub itself.
        cub->gameObject().set_tag("Animal");
        // A trigger reports the collider that entered it, so the tagged cub needs one of its own
        // for the zones to see its tag.
        cub->gameObject().AddComponent<engine::SphereCollider>().radius = 0.4f;
    }

    TutorialManager& tutorial = BuildTutorial(*scene.hud);
    auto& input = BuildPlayerInput(player, Ref<TutorialManager>(tutorial));
    const Ref<engine::animal::InputEventListener> inputRef(input);
    // The controls: revealed one by one while the tutorial runs, all there in play.
    GameObject& taught = GameObject::Create("Controls", &tutorial.container->transform());
    const std::vector<GameObject*> buttons = MakeControls(taught.transform(), inputRef);
    // Hidden only in this set, so that the tutorial can bring out each button at its step.
    for (GameObject* button : buttons)
        button->SetActive(false);
    // The positions follow kControls. If Fly and Sprint were swapped there but not here, the
    // flying step would be given the Sprint button.
    tutorial.JumpBtn = buttons[0];
    tutorial.FlyBtn = buttons[1];
    tutorial.SprintBtn = buttons[2];
    tutorial.MeleeBtn = buttons[3];
    tutorial.FireBtn = buttons[4];
    tutorial.FireModeBtn = buttons[5];
    // A second set for play, under the HUD. It stays visible and needs no handles, so the returned
    // list is dropped; its buttons raise actions on the same input as the taught ones.
    MakeControls(GameObject::Create("Controls", &scene.hud->transform()).transform(), inputRef);

    BuildDialogue(baby);
    BuildCutscene(baby, input);
    BuildRiverMessages();
    BuildStory();
    BuildEffects(baby, scene, assets);
}

}  // namespace

// The assets are made once, here, while the scene's content is built anew each time the registered
// function runs. The lambda copies both structs because `baby` is a local and `assets` is the
// caller's reference; the copies hold only pointers and small structs, so the assets themselves
// stay shared.
void RegisterBabyWolf(engine::Engine& engine, const Assets& assets) {
    const BabyWolfAssets baby = CreateBabyWolfAssets(engine);
    engine.RegisterScene(kBabyWolfScene, [assets, baby] { BuildBabyWolfLevel(assets, baby); });
}

}  // namespace scenes
