#pragma once
// The look of one placement cell: one material while free, another while a tower stands on it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/rendering/Renderer.h"

namespace TowerDefense::UI::HUD {

enum class PlacementTileState { Filled = 0, Empty = 1 };

class PlacementTile : public engine::Component {
public:
    engine::Ref<engine::Material> emptyMaterial;
    engine::Ref<engine::Material> filledMaterial;
    engine::Ref<engine::Renderer> tileRenderer;

    /// Shows the state's material; nothing changes without a renderer or that material.
    void SetState(PlacementTileState newState);
};

}  // namespace TowerDefense::UI::HUD
