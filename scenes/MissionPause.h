#pragma once
// The mission scenes' pause menu: Escape (the back key) opens and closes it.

namespace scenes {

void BuildMissionPauseMenu();

}  // namespace scenes
