#include "engine/Physics.h"

#include "engine/Engine.h"

#include <utility>

namespace engine {
namespace {
constexpr std::pair<std::string_view, int> kLayers[] = {
    {"Default", 0}, {"TransparentFX", 1},        {"Ignore Raycast", 2},
    {"UI", 5},      {"CharacterSelectionUI", 8}, {"Water", 20},
};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [text, layer] : kLayers) {
        if (text == name)
            return layer;
    }
    return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0)
            mask |= 1 << layer;
    }
    return mask;
}

void Physics::EnterTrigger(Collider& trigger, Collider& other) {
    Engine::Current().QueueTriggerContact(trigger, other, true);
}

void Physics::ExitTrigger(Collider& trigger, Collider& other) {
    Engine::Current().QueueTriggerContact(trigger, other, false);
}

}  // namespace engine
