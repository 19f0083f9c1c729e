#include "Scripts/Core/Extensions/GameObjectExtensions.h"

#include <vector>

namespace Core::Extensions {

void GameObjectExtensions::SetLayerRecursively(engine::GameObject& gameObject, int layer) {
    // Depth-first in child order, without recursion: deep hierarchies cannot overflow the stack.
    std::vector<engine::Transform*> pending{&gameObject.transform()};
    while (!pending.empty()) {
        engine::Transform* t = pending.back();
        pending.pop_back();
        t->gameObject().set_layer(layer);
        for (int i = t->childCount() - 1; i >= 0; --i)
            pending.push_back(&t->GetChild(i));
    }
}

}  // namespace Core::Extensions
