#include "Scripts/Core/Health/SimpleAlignment.h"

#include <algorithm>

namespace Core::Health {

bool SimpleAlignment::CanHarm(IAlignmentProvider* other) {
    if (other == nullptr)
        return true;
    // Only a live SimpleAlignment can be among the opponents (a handle to a destroyed one reads
    // as none), so comparing the interfaces answers without a cast.
    return std::any_of(
        opponents.begin(), opponents.end(), [&](const engine::Ref<SimpleAlignment>& o) {
            SimpleAlignment* opponent = o.get();
            return opponent != nullptr && static_cast<IAlignmentProvider*>(opponent) == other;
        });
}

}  // namespace Core::Health
