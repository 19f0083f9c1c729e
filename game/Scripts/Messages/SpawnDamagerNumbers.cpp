#include "Scripts/Messages/SpawnDamagerNumbers.h"

#include "engine/GameObject.h"

void SpawnDamagerNumbers::SpawnNumber(float number) {
    numberTemplate->Spawn(transform().position(), number);
}
