/*
 * Passes the given amount on to the number template, spawning it at this object's current
 * position.
 */
#include "Scripts/Messages/SpawnDamagerNumbers.h"

#include "engine/core/GameObject.h"

void SpawnDamagerNumbers::SpawnNumber(float number) {
    numberTemplate->Spawn(transform().position(), number);
}
