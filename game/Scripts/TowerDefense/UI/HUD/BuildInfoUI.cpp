#include "Scripts/TowerDefense/UI/HUD/BuildInfoUI.h"

namespace TowerDefense::UI::HUD {

void BuildInfoUI::Show(Towers::Tower* tower) {
    TowerUI::Show(tower);
    if (m_State == AnimationState::Shown)
        return;
    if (anim)
        anim->Play(showClipName);
    // Showing while hiding snaps to fully shown; otherwise the clip's end event says when.
    if (m_State == AnimationState::Hiding || !anim)
        m_State = AnimationState::Shown;
    else
        m_State = AnimationState::Showing;
}

void BuildInfoUI::Hide() {
    if (m_State == AnimationState::Hidden)
        return;
    TowerUI::Hide();
    if (anim)
        anim->Play(hideClipName);
    m_State = anim ? AnimationState::Hiding : AnimationState::Hidden;
}

}  // namespace TowerDefense::UI::HUD
