/*
 * Checks the averages of position and velocity over a list of component references. The fixture's
 * helpers build real scene objects, so the averaging reads live transforms and bodies. The rule
 * the cases pin down is that a missing entry or a missing body adds zero to the sum yet still
 * counts in the divisor, and that an empty list gives NaN.
 */
#include "Scripts/Core/Utilities/VectorHelper.h"

#include "support/EngineTest.h"

#include <cmath>

namespace {
using Core::Utilities::VectorHelper;
using engine::Ref;
using engine::Vector3;
using testsupport::EngineTest;

class Marker : public engine::Component {};

class VectorHelperTest : public EngineTest {
protected:
    static Ref<Marker> MarkerAt(Vector3 position) {
        auto& object = engine::GameObject::Create("Marker");
        object.transform().set_position(position);
        return object.AddComponent<Marker>();
    }
    static Ref<Marker> MovingMarker(Vector3 velocity) {
        Ref<Marker> marker = MarkerAt({});
        marker->gameObject().AddComponent<engine::Rigidbody>().set_velocity(velocity);
        return marker;
    }
};

TEST_F(VectorHelperTest, EmptyEntryAddsNothingButCountsInTheDivisor) {
    // The sum (2, 0, 0) over two entries gives (1, 0, 0); skipping the null would give (2, 0, 0).
    const std::vector<Ref<Marker>> markers{MarkerAt({2, 0, 0}), nullptr};
    EXPECT_EQ(VectorHelper::FindAveragePosition(markers), (Vector3{1, 0, 0}));
}

TEST_F(VectorHelperTest, DestroyedEntryCountsAsEmpty) {
    Ref<Marker> gone = MarkerAt({30, 30, 30});
    const std::vector<Ref<Marker>> markers{MarkerAt({3, 0, 0}), gone, MarkerAt({0, 6, 3})};
    // The list is filled before this, so its own reference has to notice the destruction: (3, 6,
    // 3) over three entries is (1, 2, 1).
    engine::DestroyImmediate(gone->gameObject());
    EXPECT_EQ(VectorHelper::FindAveragePosition(markers), (Vector3{1, 2, 1}));
}

TEST_F(VectorHelperTest, AveragePositionUsesWorldPositions) {
    auto& parent = engine::GameObject::Create("Parent");
    parent.transform().set_position({2, 0, 0});
    auto& child = engine::GameObject::Create("Child", &parent.transform());
    child.transform().set_localPosition({1, 4, 0});
    const std::vector<Ref<Marker>> markers{child.AddComponent<Marker>()};
    EXPECT_EQ(VectorHelper::FindAveragePosition(markers), (Vector3{3, 4, 0}));
}

TEST_F(VectorHelperTest, AverageVelocityCountsEntriesWithoutABody) {
    const std::vector<Ref<Marker>> markers{MovingMarker({6, 0, -3}), MarkerAt({}), nullptr};
    EXPECT_EQ(VectorHelper::FindAverageVelocity(markers), (Vector3{2, 0, -1}));
}

TEST_F(VectorHelperTest, EmptyCollectionIsNotANumber) {
    const std::vector<Ref<Marker>> none;
    for (const Vector3 v :
         {VectorHelper::FindAveragePosition(none), VectorHelper::FindAverageVelocity(none)}) {
        // NaN compares unequal even to itself, so an equality check could not pass here.
        EXPECT_TRUE(std::isnan(v.x));
        EXPECT_TRUE(std::isnan(v.y));
        EXPECT_TRUE(std::isnan(v.z));
    }
}

}  // namespace
