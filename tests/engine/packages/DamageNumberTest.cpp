// The floating damage number: shown where it was spawned, rising and fading on game time, and
// gone at the end of its lifetime, its object kept switched off to show the next number.

#include "support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/packages/DamageNumbers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"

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
    ASSERT_TRUE(number);
    EXPECT_FALSE(number->activeInHierarchy());
    EXPECT_FALSE(engine::IsShown(*label));
}

TEST_F(DamageNumberTest, TheNextNumberShowsOnAPlayedOutOneAfreshAndAFreshSceneMakesItsOwn) {
    LoadScene("Field", [] {});
    auto& numbers = engine.CreateAsset<engine::DamageNumber>("Numbers");
    numbers.lifetime = 0.5f;
    const engine::Ref<GameObject> first(numbers.Spawn({0, 0, 0}, 5));
    const engine::Ref<GameObject> during(numbers.Spawn({1, 0, 0}, 6));
    EXPECT_NE(first.get(), during.get());  // one still showing is never taken
    Frames(3, 0.25);
    ASSERT_FALSE(first->activeInHierarchy());

    const engine::Ref<GameObject> next(numbers.Spawn({7, 2, 0}, 12.5f));
    const engine::Text& label = *next->GetComponentInChildren<engine::Text>();
    EXPECT_TRUE(next.get() == first.get() || next.get() == during.get());
    EXPECT_TRUE(engine::IsShown(label));
    EXPECT_EQ(label.text(), "12.5");
    EXPECT_FLOAT_EQ(label.color.a, numbers.color.a);
    EXPECT_NEAR(next->transform().position().x, 7, 1e-4);
    Frames(1, 0.25);
    EXPECT_NEAR(next->transform().position().y, 2.5f, 1e-4);  // rising from where it was put

    LoadScene("Field", [] {});  // the played-out numbers go with their scene
    const engine::Ref<GameObject> fresh(numbers.Spawn({0, 0, 0}, 1));
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(engine::IsShown(*fresh->GetComponentInChildren<engine::Text>()));
    EXPECT_FALSE(first);
    EXPECT_FALSE(during);
}

}  // namespace
