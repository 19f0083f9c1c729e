// The character-controller package's stand-ins that a character is set up with: float
// variables shown on sliders, the stat list read by identifier or position, the material
// changer, the animator's integer and bool parameters, and the player's input event listener.

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/packages/animal/Appearance.h"
#include "engine/packages/animal/InputEvents.h"
#include "engine/packages/animal/Stats.h"
#include "engine/packages/animal/Triggers.h"
#include "engine/packages/animal/Variables.h"
#include "engine/platform/Input.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Controls.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::LogLevel;
using engine::Material;
using engine::Ref;
using engine::animal::FloatVar;
using engine::animal::MaterialChanger;
using engine::animal::Stats;
using ::testing::ElementsAre;

// Builds small scenes around one component at a time, drives it by direct calls or by running
// frames, and compares the values, recorded events or log that result. The fixtures derive from
// one base and share its float variable, which gives a test a second view of a bound value:
// writing the variable must reach a slider or stat, and writing a stat may or may not reach the
// variable. Where events matter, listeners append to a list owned by the fixture or the test, so
// order and repeats are checked together. The attack tests have to build their scene first,
// because their pointers are null until then.
class AnimalControllerTest : public testsupport::EngineTest {
protected:
    FloatVar& health = engine.CreateAsset<FloatVar>("Health");
};

TEST_F(AnimalControllerTest, ASliderFollowsItsVariableWhileEnabled) {
    health.SetValue(40);
    GameObject* object = nullptr;
    engine::Slider* slider = nullptr;
    LoadScene("Menu", [&] {
        object = &GameObject::Create("HealthSlider");
        slider = &object->AddComponent<engine::Slider>();
        // The limit lies above the values used here (40, 250 and 90).
        slider->maxValue = 300;
        auto& binding = object->AddComponent<engine::animal::FloatVarSlider>();
        // The variable already holds 40 when it is bound, so the slider can only show 40 if
        // enabling reads the current value instead of waiting for a change.
        binding.variable = health;
        binding.slider = *slider;
    });
    EXPECT_EQ(slider->value(), 40);  // on enable
    health.SetValue(250);
    EXPECT_EQ(slider->value(), 250);
    object->SetActive(false);
    // Changed while nothing follows it: 90 has to be picked up on switching on again, with no
    // further SetValue.
    health.SetValue(90);
    EXPECT_EQ(slider->value(), 250);  // switched off: no longer following
    object->SetActive(true);
    EXPECT_EQ(slider->value(), 90);
}

TEST_F(AnimalControllerTest, StatsAreFoundByIdentifierOrPositionAndBoundOnesLiveInTheirVariable) {
    health.SetValue(220);
    auto& stats = GameObject::Create("Wolf").AddComponent<Stats>();
    // The third field binds a stat to a variable. Health's own number is 0, so reading 220 below
    // proves that the variable is what counts; Stamina has none and uses its own 100.
    stats.stats = {{"Stamina", 100, {}}, {"Health", 0, Ref<FloatVar>(health)}};

    ASSERT_NE(stats.Find("Stamina"), nullptr);
    EXPECT_EQ(stats.Find("Stamina")->Value(), 100);
    EXPECT_EQ(stats.Find("Health")->Value(), 220);
    // Equal pointers: both lookups give the same entry, not copies, so a change made through one
    // shows through the other.
    EXPECT_EQ(stats.At(1), stats.Find("Health"));
    EXPECT_EQ(stats.Find("Hunger"), nullptr);
    // Two stats make 0 and 1 the valid positions; one past the end and a negative position both
    // give null.
    EXPECT_EQ(stats.At(2), nullptr);
    EXPECT_EQ(stats.At(-1), nullptr);

    stats.At(1)->SetValue(150);
    EXPECT_EQ(health.Value(), 150);  // written through to the variable
    stats.Find("Stamina")->SetValue(80);
    EXPECT_EQ(stats.At(0)->Value(), 80);
}

class MaterialChangerTest : public AnimalControllerTest {
protected:
    // The materials are declared below but already exist here, since member initialisers run
    // before the constructor's body.
    MaterialChangerTest() {
        GameObject& wolf = GameObject::Create("Wolf");
        body = &GameObject::Create("Body", &wolf.transform()).AddComponent<engine::Renderer>();
        // Two slots here and one on the tail, so a change that reached just the first slot would
        // show.
        body->sharedMaterials = {Ref<Material>(ash), Ref<Material>(ash)};
        tail = &GameObject::Create("Tail", &wolf.transform()).AddComponent<engine::Renderer>();
        tail->sharedMaterials = {Ref<Material>(ash)};
        changer = &wolf.AddComponent<MaterialChanger>();
        // The lists differ in length on purpose: number 2 exists for the body but not for the
        // tail.
        changer->materialList = {{"Body", *body, {ash, ember, frost}},
                                 {"Tail", *tail, {ash, ember}}};
    }

    // Lists names in slot order; an empty slot reads "none", so it shows up as a mismatch and is
    // not dereferenced.
    static std::vector<std::string> Names(const engine::Renderer& renderer) {
        std::vector<std::string> names;
        for (const Ref<Material>& slot : renderer.sharedMaterials)
            names.push_back(slot ? slot->name() : "none");
        return names;
    }

    Material& ash = engine.CreateAsset<Material>("Ash");
    Material& ember = engine.CreateAsset<Material>("Ember");
    Material& frost = engine.CreateAsset<Material>("Frost");
    engine::Renderer* body = nullptr;
    engine::Renderer* tail = nullptr;
    MaterialChanger* changer = nullptr;
};

TEST_F(MaterialChangerTest, OneMaterialGoesInEverySlotOfEveryPart) {
    // Frost is not in the tail's own list, yet the tail takes it: this call does not look at the
    // lists.
    changer->SetAllMaterials(frost);
    EXPECT_THAT(Names(*body), ElementsAre("Frost", "Frost"));
    EXPECT_THAT(Names(*tail), ElementsAre("Frost"));
}

TEST_F(MaterialChangerTest, EveryPartSwitchesToItsMaterialNumberOrIsLeftWithAWarning) {
    // The count is the shortest list's length, so numbers below it exist for each part: the
    // smaller of 3 and 2.
    EXPECT_EQ(changer->materialCount(), 2);  // the tail has two
    changer->SetMaterialAll(1);
    EXPECT_THAT(Names(*body), ElementsAre("Ember", "Ember"));
    EXPECT_THAT(Names(*tail), ElementsAre("Ember"));
    EXPECT_EQ(changer->materialList[1].current, 1);

    // The parts are handled separately: the body moves on to Frost while the tail, lacking number
    // 2, keeps Ember.
    changer->SetMaterialAll(2);
    EXPECT_THAT(Names(*body), ElementsAre("Frost", "Frost"));
    EXPECT_THAT(Names(*tail), ElementsAre("Ember"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "item 'Tail' has no material 2"));

    // Cleared so that the count covers the next call alone: one warning for each of the two parts.
    log.Clear();
    changer->SetMaterialAll(-1);
    EXPECT_THAT(Names(*body), ElementsAre("Frost", "Frost"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    changer->materialList.clear();
    EXPECT_EQ(changer->materialCount(), 0);
}

TEST_F(AnimalControllerTest, AnAnimatorKeepsTheIntegersItIsGiven) {
    auto& animator = GameObject::Create("Hint").AddComponent<engine::Animator>();
    // An integer that was not set reads as 0.
    EXPECT_EQ(animator.GetInteger("AniIndex"), 0);
    animator.SetInteger("AniIndex", 4);
    animator.SetInteger("Other", -2);
    EXPECT_EQ(animator.GetInteger("AniIndex"), 4);
    EXPECT_EQ(animator.GetInteger("Other"), -2);
}

// Hits in play: an attack trigger takes its modifier's value off the stats of what it hits,
// never below 0 and never off the variable a menu left the value in.
class AttackTriggerTest : public AnimalControllerTest {
protected:
    Stats* victim = nullptr;
    engine::Collider* body = nullptr;
    engine::animal::AttackTrigger* bite = nullptr;
    std::vector<std::string> emptied;

    // The variable is set to 100 before the scene loads, so the wolf's bound Health starts from
    // 100 and not from the 0 in its entry.
    void Build() {
        health.SetValue(100);
        LoadScene("Fight", [this] {
            GameObject& player = GameObject::Create("Player");
            body = &player.AddComponent<engine::CapsuleCollider>();
            // The stats sit on the model below the collider, as a chosen wolf's do.
            victim = &GameObject::Create("Wolf", &player.transform()).AddComponent<Stats>();
            victim->stats = {{"Health", 0, health}, {"Stamina", 30, nullptr}};
            victim->OnStatEmpty.AddListener(
                [this](const std::string& id) { emptied.push_back(id); });
            GameObject& enemy = GameObject::Create("Bear");
            // The attacker has stats of its own above the bite, for the test that it cannot hurt
            // itself.
            enemy.AddComponent<Stats>().stats = {{"Health", 50, nullptr}};
            bite = &GameObject::Create("Bite", &enemy.transform())
                        .AddComponent<engine::animal::AttackTrigger>();
            bite->enemyStatModifier.Value = 60;
        });
    }
};

TEST_F(AttackTriggerTest, EachHitTakesItsValueOffDownToZeroOnceEmptied) {
    Build();
    // The hit is delivered by calling the handler directly, so no physics step is involved: 100 -
    // 60 leaves 40.
    bite->OnTriggerEnter(*body);
    EXPECT_EQ(victim->Find("Health")->Value(), 40);
    EXPECT_TRUE(emptied.empty());
    bite->OnTriggerEnter(*body);
    EXPECT_EQ(victim->Find("Health")->Value(), 0);
    // The second hit would give 40 - 60 = -20 and stops at 0. This third one finds the stat
    // already empty and must not announce it again.
    bite->OnTriggerEnter(*body);
    EXPECT_THAT(emptied, ElementsAre("Health"));
    // The menu's variable keeps what the wolf started with.
    EXPECT_EQ(health.Value(), 100);
}

TEST_F(AttackTriggerTest, TheAttackersOwnStatsAreNeverHit) {
    Build();
    GameObject& bear = bite->transform().parent()->gameObject();
    // The collider sits on the bite's parent, beside the attacker's stats. If the hit counted, 50
    // - 60 would bring Health to 0.
    auto& hide = bear.AddComponent<engine::SphereCollider>();
    bite->OnTriggerEnter(hide);
    EXPECT_EQ(bear.GetComponent<Stats>()->Find("Health")->Value(), 50);
}

TEST_F(AttackTriggerTest, SettingByIdentifierWritesThroughAndAMissingStatIsLogged) {
    Build();
    bite->OnTriggerEnter(*body);
    // After the hit the stat reads 40 while the variable still holds 100. Setting by identifier
    // brings them together again at 90, unlike a hit, which leaves the variable alone.
    victim->SetValue("Health", 90);
    EXPECT_EQ(victim->Find("Health")->Value(), 90);
    EXPECT_EQ(health.Value(), 90);
    victim->SetValue("Luck", 1);
    victim->Modify("Luck", 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no stat 'Luck'"));
}

TEST_F(AnimalControllerTest, AnAnimatorKeepsItsBoolsAndSaysWhenOneIsSet) {
    auto& animator = GameObject::Create("Popup").AddComponent<engine::Animator>();
    std::vector<std::string> set;
    // Name and value are recorded as one string, so the final comparison covers order, repeats and
    // values at once.
    animator.onBoolSet.AddListener([&](const std::string& name, bool value) {
        set.push_back(name + (value ? " on" : " off"));
    });
    EXPECT_FALSE(animator.GetBool("IsOpen"));
    animator.SetBool("IsOpen", true);
    EXPECT_TRUE(animator.GetBool("IsOpen"));
    animator.SetBool("IsOpen", true);  // every set, changed or not
    animator.SetBool("IsOpen", false);
    EXPECT_FALSE(animator.GetBool("IsOpen"));
    EXPECT_THAT(set, ElementsAre("IsOpen on", "IsOpen on", "IsOpen off"));
}

class InputListenerTest : public AnimalControllerTest {
protected:
    InputListenerTest() {
        LoadScene("Play", [this] {
            input =
                &GameObject::Create("Player").AddComponent<engine::animal::InputEventListener>();
            input->actions["Jump"].AddListener([this] { acted.push_back("Jump"); });
            input->actions["Move"].AddListener([this] { acted.push_back("Move"); });
            input->keys.emplace_back(engine::KeyCode::RightArrow, "Move");
            input->keys.emplace_back(engine::KeyCode::LeftArrow, "Move");
            // A key may name an action that has no listeners entry; pressing it must simply do
            // nothing.
            input->keys.emplace_back(engine::KeyCode::Space, "Nothing bound");
            input->OnInputEnabled.AddListener([this] { acted.push_back("on"); });
            input->OnInputDisabled.AddListener([this] { acted.push_back("off"); });
        });
        // Drops whatever was recorded while the scene loaded, so each test's list holds only what
        // it caused itself.
        acted.clear();
    }

    engine::animal::InputEventListener* input = nullptr;
    std::vector<std::string> acted;
};

TEST_F(InputListenerTest, TurnsKeysAndCallsIntoTheBoundActionsWhileOn) {
    // The result tells whether the name was bound.
    EXPECT_TRUE(input->Raise("Jump"));
    EXPECT_FALSE(input->Raise("Fly"));  // nothing bound to it
    // Right is bound to Move and Space to an unbound name, so the two presses together add a
    // single entry.
    engine::Input::PressForNextFrame(engine::KeyCode::RightArrow);
    engine::Input::PressForNextFrame(engine::KeyCode::Space);
    Frames(1);
    Frames(1);  // a press is one frame's
    EXPECT_THAT(acted, ElementsAre("Jump", "Move"));
}

TEST_F(InputListenerTest, SwitchedOffItRaisesNothingAndSaysSo) {
    input->set_enabled(false);
    EXPECT_FALSE(input->Raise("Jump"));
    // Pressed while the listener is off, and the frame passes before it is on again: no Move may
    // turn up in the list.
    engine::Input::PressForNextFrame(engine::KeyCode::LeftArrow);
    Frames(1);
    input->set_enabled(true);
    EXPECT_TRUE(input->Raise("Jump"));
    EXPECT_THAT(acted, ElementsAre("off", "on", "Jump"));
}

TEST_F(InputListenerTest, GoingWithItsSceneIsNoSwitch) {
    // The check reads only the fixture's own list, which outlasts the scene. An "off" in it would
    // mean that unloading was taken for a switch-off.
    engine.RegisterScene("Next", [] {});
    engine.LoadScene("Next");
    Frames(1);
    EXPECT_THAT(acted, testing::IsEmpty());
}

}  // namespace
