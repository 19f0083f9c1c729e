#pragma once
// What a speaker says: a name and the sentences, in order.

#include "engine/ui/Graphics.h"

#include <string>
#include <vector>

struct Dialogue {
    std::string name;
    /// A picture of the speaker; the popup does not show it.
    engine::Ref<engine::Sprite> speakerSprite;
    std::vector<std::string> sentences;
};
