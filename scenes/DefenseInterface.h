#pragma once
// The tower-defense level's interface: the interface controller with the mouse, keyboard and
// touch schemes, the placement ghosts of the library's towers, the build sidebar, the tower and
// build-info panels, the range rings, the readouts, the confirm and invalid buttons, the pause
// menu and the end screen.

#include "engine/core/Engine.h"

namespace Core::Camera {
class CameraRig;
}
namespace TowerDefense::Towers::Data {
class TowerLibrary;
}

namespace scenes {

struct DefenseInterfaceAssets {
    engine::Prefab* towerButton = nullptr;
    engine::Prefab* ring = nullptr;
};

/// The sidebar's button and the range ring, and a placement ghost for each tower of the
/// library, the size of its footprint.
DefenseInterfaceAssets CreateDefenseInterfaceAssets(
    engine::Engine& engine, TowerDefense::Towers::Data::TowerLibrary& library);
/// Made after the level manager, whose currency the interface follows; its schemes steer `rig`.
void BuildDefenseInterface(const DefenseInterfaceAssets& assets, Core::Camera::CameraRig& rig);

}  // namespace scenes
