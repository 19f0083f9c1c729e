/*
 * Swaps the first shared material of the tile's renderer to match the given state and leaves
 * further material slots as they are.
 */
#include "Scripts/TowerDefense/UI/HUD/PlacementTile.h"

namespace TowerDefense::UI::HUD {

void PlacementTile::SetState(PlacementTileState newState) {
    engine::Material* material = nullptr;
    switch (newState) {
        case PlacementTileState::Empty:
            material = emptyMaterial.get();
            break;
        case PlacementTileState::Filled:
            material = filledMaterial.get();
            break;
        default:
            return;
    }
    engine::Renderer* renderer = tileRenderer.get();
    if (!renderer || !material)
        return;
    // front() is undefined on an empty vector, so a renderer without materials gets its first slot
    // here.
    if (renderer->sharedMaterials.empty())
        renderer->sharedMaterials.emplace_back(material);
    else
        renderer->sharedMaterials.front() = engine::Ref<engine::Material>(material);
}

}  // namespace TowerDefense::UI::HUD
