#pragma once
// Stand-ins for the animal character-controller package's shared assets: variables that
// notify their listeners when written, an event asset that takes a text, the components that
// show a text variable on a label and a float variable on a slider, a character's stat list,
// the attack triggers that change the stats of what they hit, the scene's input component, the
// material changer that recolours a character, the player's input event listener that a
// cutscene switches off and on, the animal's state and the bone presets that reshape it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Input.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::animal {

/// A shared variable; every write notifies the listeners with the value written.
template <class T>
class Variable : public Asset {
public:
    const T& Value() const { return m_Value; }
    void SetValue(T value) {
        m_Value = std::move(value);
        OnValueChanged.Raise(m_Value);
    }
    Event<const T&> OnValueChanged;

private:
    T m_Value{};
};

using StringVar = Variable<std::string>;
using IntVar = Variable<int>;
using FloatVar = Variable<float>;
using BoolVar = Variable<bool>;

/// An event asset that takes a text; its listeners are bound in scene data.
class TextEvent : public Asset {
public:
    EventList<const std::string&> Response;
    void Invoke(const std::string& value) { Response.Invoke(value); }
};

/// Shows a text variable on a label while enabled.
class StringVarText : public Component {
public:
    Ref<StringVar> variable;
    Ref<Text> label;

    void OnEnable() override {
        if (!variable || !label)
            return;
        label->set_text(variable->Value());
        m_Changed = variable->OnValueChanged.Subscribe([this](const std::string& value) {
            if (label)
                label->set_text(value);
        });
    }
    void OnDisable() override { m_Changed.Reset(); }

private:
    Subscription m_Changed;
};

/// Shows a float variable on a slider while enabled.
class FloatVarSlider : public Component {
public:
    Ref<FloatVar> variable;
    Ref<Slider> slider;

    void OnEnable() override;
    void OnDisable() override { m_Changed.Reset(); }

private:
    Subscription m_Changed;
};

/// One stat of a character. With a variable bound, the stat's value is the variable's: reads
/// and writes go through it, so what a menu left there is what the character starts with.
/// What happens to the character in play (a hit) changes this character's value only.
struct Stat {
    std::string ID;
    float value = 0;
    Ref<FloatVar> variable;

    float Value() const { return m_InPlay ? *m_InPlay : variable ? variable->Value() : value; }
    void SetValue(float v) {
        m_InPlay.reset();
        if (variable)
            variable->SetValue(v);
        else
            value = v;
    }
    /// Adds `delta` to this character's value, never below 0; a bound variable is left alone.
    void Modify(float delta) { m_InPlay = std::max(0.0f, Value() + delta); }

    // This character's value once play changed it; set through Modify.
    std::optional<float> m_InPlay{};
};

/// A character's stat list, read and set by identifier or by position.
class Stats : public Component {
public:
    std::vector<Stat> stats;
    /// Raised with a stat's identifier when a change in play brings it to 0.
    EventList<const std::string&> OnStatEmpty;
    /// Announces every change in play (Modify) of any character's stat, after it.
    static inline Event<const Stats&, const Stat&> modified;

    /// The first stat with this identifier, or nullptr.
    Stat* Find(std::string_view id);
    /// The stat at `index` of the list, or nullptr outside it.
    Stat* At(int index);
    /// Sets the stat with this identifier; a missing one is logged and skipped.
    void SetValue(std::string_view id, float value);
    /// Adds `delta` to the stat with this identifier in play (see Stat::Modify), raising
    /// OnStatEmpty when that brings a stat above 0 down to 0. A missing one is logged and skipped.
    void Modify(std::string_view id, float delta);
};

/// What an attack does to a stat of the character it hits: `Value` is taken off stat `ID`.
struct StatModifier {
    std::string ID = "Health";
    float Value = 0;
};

/// An attack's reach: a character whose collider enters this object's trigger loses the
/// enemy stat modifier's value from that stat. The character's stats are those on the
/// collider's object or above it, else the first below it; the attacker's own are never hit.
class AttackTrigger : public Component {
public:
    StatModifier enemyStatModifier;

    void OnTriggerEnter(Collider& other) override;
};

/// The scene's input component: while it is off, the player's character takes no input.
class SceneInput : public Component {};

/// One recolourable part of a character: a renderer and the materials it can switch between.
struct MaterialItem {
    std::string Name;
    Ref<Renderer> mesh;
    std::vector<Ref<Material>> materials;
    int current = 0;
};

/// Recolours a character: one material everywhere, or every part to its material number n.
class MaterialChanger : public Component {
public:
    std::vector<MaterialItem> materialList;

    /// Puts `material` in every slot of every item's renderer.
    void SetAllMaterials(Material& material);
    /// Switches every item to its material number `index`, in every slot of its renderer. An
    /// item without that many materials is left as it is, with a warning.
    void SetMaterialAll(int index);
    /// The fewest materials an item holds (0 without items): every index below it is valid
    /// for every item.
    int materialCount() const;
};

/// The player's input event listener: it turns the player's keys and on-screen buttons into
/// the actions bound in scene data, only while it is switched on (enabled).
class InputEventListener : public Component {
public:
    /// The handlers of each action, by its name.
    std::map<std::string, EventList<>, std::less<>> actions;
    /// Keys that raise an action in the frame they are pressed.
    std::vector<std::pair<KeyCode, std::string>> keys;
    EventList<> OnInputEnabled;
    EventList<> OnInputDisabled;

    /// Raises the handlers of `action`; false, raising nothing, while switched off or for an
    /// action nothing is bound to.
    bool Raise(std::string_view action);

    void Update() override;
    void OnEnable() override { OnInputEnabled.Invoke(); }
    /// Not raised when it goes with its object.
    void OnDisable() override {
        if (alive())
            OnInputDisabled.Invoke();
    }
};

/// Raises its bound handlers when a collider of the tagged object enters this object's trigger.
class TriggerProxy : public Component {
public:
    std::string tag = "Player";
    EventList<> OnTriggerEntered;

    void OnTriggerEnter(Collider& other) override;
};

/// What an animal is doing.
enum class AnimalState : std::uint8_t { Idle, Walk, Run, Eat, Drink, Sleep, Death };
/// "Idle", "Walk", ...
const char* ToString(AnimalState state);

/// The animal's state machine as scene data drives it: buttons set a state, and the handlers
/// bound to the state change carry it to the game.
class Animal : public Component {
public:
    AnimalState state() const { return m_State; }
    /// Enters `state` and raises the bound handlers, also when it is the state already (an
    /// action asked again is done again).
    void SetState(AnimalState state);
    EventList<AnimalState> OnStateChanged;
    /// Every state an animal enters, for the trace.
    static inline Event<const Animal&, AnimalState> stateEntered;

private:
    AnimalState m_State = AnimalState::Idle;
};

/// One bone of a preset: the object named `bone` below the animal's root, and its shape.
struct BonePose {
    std::string bone;
    Vector3 localPosition{};
    Vector3 localScale = Vector3::one();
};

/// A body shape: where and how big each named bone is.
class BonePreset : public Asset {
public:
    std::vector<BonePose> bones;
    /// Seconds of game time the blend takes.
    float blendTime = 0.5f;

    /// Moves every bone of the preset found below `root` from where it stands to its pose over
    /// blendTime. A bone the animal does not have is skipped.
    void SmoothBlendPreset(Transform& root) const;
    /// Every blend begun, for the trace: the preset and the root.
    static inline Event<const BonePreset&, const Transform&> blendStarted;
};

}  // namespace engine::animal
