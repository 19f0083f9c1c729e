#pragma once
// The runner's crafts: one object template each, made once per run, and the long-lived
// character list over them. Every runner scene builds a list; the first one stays.

#include "engine/core/Engine.h"

#include <vector>

namespace scenes {

struct RunnerCharacterAssets {
    /// In index order; the first is free.
    std::vector<engine::Prefab*> characters;
};

RunnerCharacterAssets CreateRunnerCharacterAssets(engine::Engine& engine);

/// The character list object, in the scene being built.
void BuildCharacterList(const RunnerCharacterAssets& assets);

}  // namespace scenes
