#pragma once
// The long-lived objects: the sound service, the save-data manager and the game-state hub.
// Each scene that may come first holds them; copies that a later scene brings are dropped.

#include "Assets.h"

namespace scenes {

void BuildServices(const Assets& assets);

}  // namespace scenes
