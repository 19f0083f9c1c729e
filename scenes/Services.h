#pragma once
// The long-lived objects: the sound service, the save-data manager, the game-state hub and the
// app-info holder. The splash scene holds them; they are kept across scene loads.

#include "Assets.h"

namespace scenes {

void BuildServices(const Assets& assets);

}  // namespace scenes
