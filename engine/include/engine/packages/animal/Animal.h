#pragma once
// The animal character-controller package's animal: its state, as scene data drives it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace engine::animal {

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

}  // namespace engine::animal
