// The moving canvas: hidden from creation, moved to a screen point plus its offset, and kept
// whole on the screen by its own size on every side.

#include "Scripts/TowerDefense/UI/MovingCanvas.h"

#include "engine/platform/Platform.h"
#include "support/EngineTest.h"

namespace {

using TowerDefense::UI::MovingCanvas;

class MovingCanvasTest : public testsupport::EngineTest {
protected:
    MovingCanvasTest() {
        engine::Screen::SetResolution(1000, 600);
        LoadScene("Level", [this] {
            engine::GameObject& object = engine::GameObject::Create("Confirm");
            object.AddComponent<engine::Canvas>();
            auto& content = object.AddComponent<engine::RectTransform>();
            content.size = {200, 100};
            canvas = &object.AddComponent<MovingCanvas>();
            canvas->content = content;
        });
    }

    MovingCanvas* canvas = nullptr;
};

TEST_F(MovingCanvasTest, StartsHiddenAndSwitchesItsCanvas) {
    EXPECT_FALSE(canvas->canvasEnabled());
    canvas->set_canvasEnabled(true);
    EXPECT_TRUE(canvas->GetComponent<engine::Canvas>()->enabled());
}

TEST_F(MovingCanvasTest, StaysOnScreenByItsOwnSize) {
    struct Case {
        engine::Vector3 to;
        engine::Vector2 offset;
        engine::Vector3 at;
    };
    for (const Case c : {
             Case{{10, 300, 4}, {0, 0}, {100, 300, 4}},
             Case{{950, 300, 0}, {0, 0}, {900, 300, 0}},
             // Near the right and top edges the panel goes as far as it can, no further.
             Case{{850, 540, 0}, {0, 0}, {850, 540, 0}},
             Case{{880, 560, 0}, {0, 0}, {880, 550, 0}},
             Case{{500, 20, 0}, {0, 0}, {500, 50, 0}},
             Case{{500, 300, 0}, {60, -20}, {560, 280, 0}},
             Case{{870, 300, 0}, {60, 0}, {900, 300, 0}},
         }) {
        SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
        canvas->offset = c.offset;
        canvas->TryMove(c.to);
        const engine::Vector3 at = canvas->transform().position();
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_FLOAT_EQ(at.y, c.at.y);
        EXPECT_FLOAT_EQ(at.z, c.at.z);
    }
}

TEST_F(MovingCanvasTest, APanelWiderThanTheScreenSitsInTheMiddle) {
    canvas->content->size = {1200, 100};
    canvas->TryMove({50, 300, 0});
    EXPECT_FLOAT_EQ(canvas->transform().position().x, 500);
}

}  // namespace
