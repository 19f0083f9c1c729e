#pragma once
// The keyboard and mouse in a tower-defense level: the camera as in every level, and the
// interface besides. The ghost follows the cursor, a left click places it or selects the tower
// under the cursor, another button cancels, Escape cancels, deselects or pauses, and the digit
// keys start building the library's first ten towers when affordable.

#include "Scripts/Core/Input/InputScheme.h"

namespace TowerDefense::UI::HUD {
class GameUI;
}

namespace TowerDefense::Input {

class TowerDefenseKeyboardMouseInput : public Core::Input::KeyboardMouseInput {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual void OnMouseMoved(Core::Input::PointerInfo& pointer);
    virtual void OnTap(Core::Input::PointerActionInfo& pointer);

private:
    /// Starts building the library's tower at `index` when the currency affords it, giving up
    /// a placement in progress, with the ghost at the cursor.
    void TryBuild(int index);

    engine::Ref<UI::HUD::GameUI> m_GameUI;
};

}  // namespace TowerDefense::Input
