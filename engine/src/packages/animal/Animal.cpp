/*
 * Names the animal states and announces each state that is set.
 */
#include "engine/packages/animal/Animal.h"

namespace engine::animal {

const char* ToString(AnimalState state) {
    switch (state) {
        case AnimalState::Idle:
            return "Idle";
        case AnimalState::Walk:
            return "Walk";
        case AnimalState::Run:
            return "Run";
        case AnimalState::Eat:
            return "Eat";
        case AnimalState::Drink:
            return "Drink";
        case AnimalState::Sleep:
            return "Sleep";
        case AnimalState::Death:
            return "Death";
    }
    return "?";
}

// The state is stored before either event, so handlers already read the new one. Setting the same
// state again announces it again.
void Animal::SetState(AnimalState state) {
    m_State = state;
    stateEntered.Raise(*this, state);
    OnStateChanged.Invoke(state);
}

}  // namespace engine::animal
