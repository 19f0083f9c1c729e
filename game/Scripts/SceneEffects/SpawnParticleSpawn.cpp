#include "Scripts/SceneEffects/SpawnParticleSpawn.h"

namespace {

/// Seconds the spawner stays after its first copy.
constexpr float kLifetimeAfterSpawn = 6;

}  // namespace

void SpawnParticleSpawn::Spawn() {
    engine::Instantiate(*particalTemplate, transform().position(), transform().rotation());
    // Counted from the first call: later calls leave the time as it is.
    if (!IsInvoking("Destroy"))
        Invoke("Destroy", kLifetimeAfterSpawn, [this] { engine::Destroy(gameObject()); });
}
