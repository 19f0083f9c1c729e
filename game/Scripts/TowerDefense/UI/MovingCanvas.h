#pragma once
// A canvas moved to a screen point and kept whole on the screen: the touch scheme's confirm
// and invalid buttons beside the placement ghost.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace TowerDefense::UI {

class MovingCanvas : public engine::Component {
public:
    /// The rectangle kept on screen.
    engine::Ref<engine::RectTransform> content;
    engine::Vector2 offset{};

    bool canvasEnabled();
    void set_canvasEnabled(bool enabled);

    void Awake() override;
    /// Moves to the screen point plus `offset`, clamped so that the content stays on the
    /// screen: its centre at least half its width from each side (half its height from the
    /// bottom and top).
    void TryMove(engine::Vector3 position);

private:
    engine::Canvas& canvas();

    engine::Ref<engine::Canvas> m_Canvas;
};

}  // namespace TowerDefense::UI
