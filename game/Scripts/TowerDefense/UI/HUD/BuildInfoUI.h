#pragma once
// The panel describing the tower being placed: the tower panel's texts, shown and hidden with
// an animation while a ghost exists. It follows the ghost, not the selection.

#include "Scripts/TowerDefense/UI/HUD/TowerUI.h"

#include "engine/ui/Media.h"

#include <string>

namespace TowerDefense::UI::HUD {

class BuildInfoUI : public TowerUI {
public:
    enum class AnimationState { Hidden = 0, Showing = 1, Shown = 2, Hiding = 3 };

    /// Optional; without it a clip ends as it starts.
    engine::Ref<engine::Animation> anim;
    std::string showClipName = "Show";
    std::string hideClipName = "Hide";

    AnimationState state() const { return m_State; }

    void Show(Towers::Tower* tower) override;
    void Hide() override;
    // Animation events at the end of the two clips.
    void ShowEnd() { m_State = AnimationState::Shown; }
    void HideEnd() { m_State = AnimationState::Hidden; }

protected:
    void OnUISelectionChanged(Towers::Tower*) override {}

private:
    AnimationState m_State = AnimationState::Hidden;
};

}  // namespace TowerDefense::UI::HUD
