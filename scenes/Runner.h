#pragma once
// The runner's scene data shared with the character templates.

#include "engine/core/GameObject.h"

namespace scenes {

/// What makes a character template a craft that can fly the tunnel: its body, collider, flight
/// and banking and two trails. Outside a tunnel (on the carousel) the craft only stands on show.
void AddCraftParts(engine::GameObject& root);

}  // namespace scenes
