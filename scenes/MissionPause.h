#pragma once
// The mission scenes' pause menu: Escape (the back key) opens and closes it. The tower-defense
// level has the same menu, which follows its in-level interface instead.

namespace TowerDefense::UI {
class PauseMenu;
}

namespace scenes {

/// The overlay with its title, "Resume", "Restart" and "Level Select" and the confirmations
/// those two arm, each button on the screen where pointers find it; with `backKey`, Escape
/// opens and closes it (a menu on its own leaves that key alone).
TowerDefense::UI::PauseMenu& BuildPauseMenu(bool backKey);
void BuildMissionPauseMenu();

}  // namespace scenes
