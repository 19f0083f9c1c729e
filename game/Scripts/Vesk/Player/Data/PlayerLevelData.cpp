/*
 * Copies a level's ability numbers into the shared variables, one independent write each.
 */
#include "Scripts/Vesk/Player/Data/PlayerLevelData.h"

namespace Vesk::Player::Data {
namespace {
// The null check is made per variable, so one left empty does not stop the others.
void Write(const engine::Ref<engine::animal::FloatVar>& variable, float value) {
    if (engine::animal::FloatVar* v = variable.get())
        v->SetValue(value);
}
}  // namespace

void PlayerLevelData::Initialize() {
    Write(attackFloatVar, attackValue);
    Write(healthFloatVar, healthValue);
    Write(regenerateRateFloatVar, regenerateRateValue);
    Write(regenerateTimeFloatVar, regenerateTimeValue);
    Write(staminaFloatVar, staminaValue);
}

}  // namespace Vesk::Player::Data
