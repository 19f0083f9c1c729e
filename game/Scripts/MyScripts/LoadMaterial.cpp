/*
 * Applies the stored material number to the character once at start, after checking it against the
 * materials available.
 */
#include "Scripts/MyScripts/LoadMaterial.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>

void LoadMaterial::Start() {
    index = engine::PlayerPrefs::GetInt("WolfColor", 0);
    const int count = mc->materialCount();
    if (count == 0) {
        engine::Log::Warning(fmt::format("[UI] {} has no materials to apply", DebugName()));
        return;
    }
    // With 4 materials, 0 to 3 pass, while -1 or 4 falls back to 0; the stored preference itself
    // is not rewritten.
    if (index < 0 || index >= count) {
        engine::Log::Warning(fmt::format(
            "[UI] The stored \"WolfColor\" {} is not one of the {} materials of {}; the first "
            "one is applied",
            index, count, mc->DebugName()));
        index = 0;
    }
    mc->SetMaterialAll(index);
}
