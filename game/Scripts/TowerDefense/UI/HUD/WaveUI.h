#pragma once
// The wave counter ("2/5") and the current wave's progress bar, hidden until the first wave
// starts.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"

namespace TowerDefense::UI::HUD {

class WaveUI : public engine::Component {
public:
    engine::Ref<engine::Text> display;
    engine::Ref<engine::Image> waveFillImage;

    void Start() override;
    void Update() override;
    void OnDestroy() override { m_WaveChanged.Reset(); }

protected:
    void UpdateDisplay();

private:
    int m_TotalWaves = 0;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Subscription m_WaveChanged;
};

}  // namespace TowerDefense::UI::HUD
