// The floating damage number: shown where it was spawned, rising and fading on game time, and
// gone at the end of its lifetime.

#include "support/EngineTest.h"

#include "engine/DamageNumbers.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

class DamageNumberTest : public testsupport::EngineTest {};

TEST_F(DamageNumberTest, RisesAndFadesOverItsLifetimeThenGoes) {
    auto& numbers = engine.CreateAsset<engine::DamageNumber>("Numbers");
    numbers.lifetime = 1;
    numbers.rise = 2;
    numbers.asLoss = true;
    const engine::Ref<GameObject> number(numbers.Spawn({4, 1, 0}, 5));
    const engine::Ref<engine::Text> label(*number->GetComponentInChildren<engine::Text>());
    EXPECT_EQ(label->text(), "-5");
    EXPECT_TRUE(engine::IsShown(*label));

    Frames(2, 0.25);
    ASSERT_TRUE(number);
    EXPECT_NEAR(number->transform().position().y, 2, 1e-4);  // half its life: half its rise
    EXPECT_NEAR(label->color.a, 0.5f, 1e-4);
    EXPECT_TRUE(engine::IsShown(*label));

    engine.set_timeScale(0);  // game time stands: so does the number
    Frames(8, 0.25);
    ASSERT_TRUE(number);
    EXPECT_NEAR(number->transform().position().y, 2, 1e-4);
    engine.set_timeScale(1);
    Frames(1, 0.25);
    EXPECT_NEAR(label->color.a, 0.25f, 1e-4);
    EXPECT_NEAR(number->transform().position().y, 2.5f, 1e-4);
    Frames(1, 0.25);
    EXPECT_FALSE(number);
}

}  // namespace
