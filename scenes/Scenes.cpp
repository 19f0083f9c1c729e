/*
 * Hands the engine its names and layers, creates the data assets once, then calls one registration
 * function for each group of scenes. The assets must exist before the first of those calls, as the
 * groups share them.
 */
#include "Scenes.h"

#include "Assets.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"

namespace scenes {

void RegisterMissions(engine::Engine& engine, const Assets& assets);
void RegisterMenus(engine::Engine& engine, const Assets& assets);
void RegisterOpenWorld(engine::Engine& engine);
void RegisterDefense(engine::Engine& engine, const Assets& assets);
void RegisterRunnerSelect(engine::Engine& engine, const Assets& assets);
void RegisterRunner(engine::Engine& engine, const Assets& assets);

void RegisterAll(engine::Engine& engine) {
    engine::Application::SetBuildNames(kProductName, kCompanyName, kVersion);
    engine::Application::SetAppNames(kAppNames);
    for (const GameLayer& layer : kGameLayers)
        engine::LayerMask::NameLayer(layer.layer, layer.name);
    // This local is gone once the function returns, so anything that runs later needs its own
    // copy.
    const Assets assets = CreateAssets(engine);
    RegisterMenus(engine, assets);
    RegisterMissions(engine, assets);
    RegisterOpenWorld(engine);
    RegisterDefense(engine, assets);
    RegisterRunnerSelect(engine, assets);
    RegisterRunner(engine, assets);
}

}  // namespace scenes
