/*
 * Finds stats by ID or by index and changes them. SetValue raises no event here, while Modify
 * reports each change and the moment a stat runs out.
 */
#include "engine/packages/animal/Stats.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::animal {

// The pointer leads into the list, so it should not be kept across changes to it.
Stat* Stats::Find(std::string_view id) {
    const auto found =
        std::find_if(stats.begin(), stats.end(), [id](const Stat& stat) { return stat.ID == id; });
    return found == stats.end() ? nullptr : &*found;
}

Stat* Stats::At(int index) {
    if (index < 0 || index >= static_cast<int>(stats.size()))
        return nullptr;
    return &stats[static_cast<std::size_t>(index)];
}

void Stats::SetValue(std::string_view id, float value) {
    if (Stat* stat = Find(id))
        stat->SetValue(value);
    else
        Log::Warning(fmt::format("[ANIMAL] {} has no stat '{}'", DebugName(), id));
}

void Stats::Modify(std::string_view id, float delta) {
    Stat* stat = Find(id);
    if (!stat) {
        Log::Warning(fmt::format("[ANIMAL] {} has no stat '{}'", DebugName(), id));
        return;
    }
    const bool wasAbove = stat->Value() > 0;
    stat->Modify(delta);
    modified.Raise(*this, *stat);
    // Only the crossing counts: going from 5 to 0 invokes this, staying at 0 does not. A handler
    // of modified that refills the stat prevents it.
    if (wasAbove && stat->Value() <= 0)
        OnStatEmpty.Invoke(stat->ID);
}

}  // namespace engine::animal
