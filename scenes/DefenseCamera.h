#pragma once
// The tower-defense level's view: the camera rig over the map, the gesture recogniser and the
// mouse-and-keyboard and touch schemes that steer it.

namespace scenes {

void BuildDefenseCamera();

}  // namespace scenes
