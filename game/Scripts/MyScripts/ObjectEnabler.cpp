/*
 * Turns a stored choice into one active object, with a warning and a fallback when the stored
 * number doesn't fit the list.
 */
#include "Scripts/MyScripts/ObjectEnabler.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>

void ObjectEnabler::Start() {
    const int count = static_cast<int>(ObjectsToEnable.size());
    if (count == 0) {
        engine::Log::Warning(fmt::format("[UI] {} has no objects to enable", DebugName()));
        return;
    }
    int index = engine::PlayerPrefs::GetInt(PlayerPrefStringOfTheObject, 0);
    // With three objects, 2 is accepted while 3 and -1 fall back to 0.
    if (index < 0 || index >= count) {
        engine::Log::Warning(fmt::format(
            "[UI] The stored \"{}\" {} is not one of the {} objects of {}; the first one is "
            "enabled",
            PlayerPrefStringOfTheObject, index, count, DebugName()));
        index = 0;
    }
    // An empty entry is passed over silently.
    if (engine::GameObject* object = ObjectsToEnable[static_cast<std::size_t>(index)].get())
        object->SetActive(true);
}
