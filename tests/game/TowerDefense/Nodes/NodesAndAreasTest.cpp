// Node selectors (fixed rotation and weights) and area meshes: points inside their triangles
// with area-proportional frequencies, Heron's areas and the outline triangulation.
#include "Scripts/TowerDefense/MeshCreator/AreaMeshCreator.h"
#include "Scripts/TowerDefense/MeshCreator/MeshObject.h"
#include "Scripts/TowerDefense/MeshCreator/Triangulator.h"
#include "Scripts/TowerDefense/Nodes/Node.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using engine::Vector3;
using TowerDefense::MeshCreator::MeshObject;
using TowerDefense::MeshCreator::Triangle;
using TowerDefense::Nodes::Node;

// Checks how a path node picks the next node and a point to aim at, and the triangle geometry
// underneath. The fixture creates nodes in a scene, and Branch links them through a selector and
// steps the engine once before handing out the start node. The plain tests after it need no scene:
// they work on triangles, meshes and outlines as values. Random behaviour is judged by the share
// of 4000 draws and by bounds that hold for any single draw.
class NodeSelectorTest : public testsupport::EngineTest {
protected:
    Node& MakeNode(const char* name, Vector3 position = {}) {
        auto& object = engine::GameObject::Create(name);
        object.transform().set_position(position);
        return object.AddComponent<Node>();
    }
    template <class Selector>
    Node& Branch(std::vector<Node*> links) {
        // Links are stored in the order given, and the fixed selector hands them out by that
        // order.
        Node& from = MakeNode("From");
        auto& selector = from.gameObject().AddComponent<Selector>();
        for (Node* node : links)
            selector.linkedNodes.emplace_back(*node);
        // Lets the new selector go through its creation steps with its links already in place.
        engine.Step(0.02);
        return from;
    }
};

// The position moves on before it is read: with two links it goes 0 to 1 (B), wraps to 0 (A), then
// 1 again.
TEST_F(NodeSelectorTest, AFixedSelectorHandsOutItsLinksInTurnStartingWithTheSecond) {
    Node& a = MakeNode("A");
    Node& b = MakeNode("B");
    Node& from = Branch<TowerDefense::Nodes::FixedNodeSelector>({&a, &b});
    EXPECT_EQ(from.GetNextNode(), &b);
    EXPECT_EQ(from.GetNextNode(), &a);
    EXPECT_EQ(from.GetNextNode(), &b);
}

// With a single link the position has to wrap back to 0 each time and must not run past the end.
TEST_F(NodeSelectorTest, AFixedSelectorWithOneLinkAlwaysGivesIt) {
    Node& a = MakeNode("A");
    Node& from = Branch<TowerDefense::Nodes::FixedNodeSelector>({&a});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(from.GetNextNode(), &a);
}

TEST_F(NodeSelectorTest, ARandomSelectorChoosesByWeight) {
    // The weight sum is taken when the selector is created: after the scene's builder returns.
    Node* from = nullptr;
    Node* b = nullptr;
    LoadScene("Branch", [&] {
        Node& a = MakeNode("A");
        b = &MakeNode("B");
        // B weighs 3 against the default weight of A. The expected share of 0.75 is 3 / (1 + 3),
        // so it depends on that default being 1.
        b->weight = 3;
        from = &MakeNode("From");
        auto& selector = from->gameObject().AddComponent<TowerDefense::Nodes::RandomNodeSelector>();
        selector.linkedNodes = {engine::Ref<Node>(a), engine::Ref<Node>(*b)};
    });
    int second = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i)
        second += from->GetNextNode() == b;
    // The standard deviation of the share is sqrt(0.75 * 0.25 / 4000), about 0.007, so 0.03 allows
    // more than four of them and a chance failure is rare.
    EXPECT_NEAR(static_cast<double>(second) / kDraws, 0.75, 0.03);
}

// A null next node marks the end of a path, so callers must check for it.
TEST_F(NodeSelectorTest, ANodeWithoutSelectorIsFinalAndWithoutAreaAimsAtItself) {
    Node& node = MakeNode("End", {3, 0, 4});
    EXPECT_EQ(node.GetNextNode(), nullptr);
    EXPECT_EQ(node.GetRandomPointInNodeArea(), (Vector3{3, 0, 4}));
}

TEST_F(NodeSelectorTest, AnAreaPointIsInWorldSpace) {
    Node& node = MakeNode("Area", {10, 0, 0});
    auto& area = node.gameObject().AddComponent<TowerDefense::MeshCreator::AreaMeshCreator>();
    // The triangle is given in the node's own space, with its right angle at the origin and legs
    // of 1 along x and z.
    area.meshObject = MeshObject({Triangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1})});
    node.areaMesh = area;
    for (int i = 0; i < 50; ++i) {
        const Vector3 p = node.GetRandomPointInNodeArea();
        // The node stands at x = 10, so a point left in local space, with x between 0 and 1, fails
        // here. The next two checks are the slanted side, (x - 10) + z <= 1, and the edge at z =
        // 0.
        EXPECT_GE(p.x, 10 - 1e-4f);
        EXPECT_LE(p.x - 10 + p.z, 1 + 1e-4f);
        EXPECT_GE(p.z, -1e-4f);
    }
}

// For sides 3, 4 and 5 the half perimeter is 6, and sqrt(6 * 3 * 2 * 1) = 6.
TEST(Triangles, HeronsAreaAndNeverNaNForASliver) {
    EXPECT_FLOAT_EQ(Triangle({0, 0, 0}, {3, 0, 0}, {0, 4, 0}).area, 6);
    // Three nearly collinear corners: rounding can make Heron's product negative.
    const Triangle sliver({0, 0, 0}, {1e4f, 1e-3f, 0}, {2e4f, 0, 0});
    // The square root of a negative product would be NaN, and one NaN would spoil the summed area
    // of a whole mesh.
    EXPECT_FALSE(std::isnan(sliver.area));
    EXPECT_GE(sliver.area, 0);
}

TEST(AreaPoints, FallInTheirTrianglesInProportionToArea) {
    // Two triangles of areas 1 and 3, side by side along x.
    const MeshObject mesh(
        {Triangle({0, 0, 0}, {1, 0, 0}, {0, 0, 2}), Triangle({2, 0, 0}, {5, 0, 0}, {2, 0, 2})});
    EXPECT_NEAR(mesh.completeArea, 4, 1e-5f);
    int second = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 p = mesh.RandomPointInMesh();
        EXPECT_FLOAT_EQ(p.y, 0);
        // The first triangle ends at x = 1 and the second begins at x = 2, so x alone tells which
        // one was drawn.
        if (p.x >= 2 - 1e-4f) {
            ++second;
            // The slanted side of the second triangle, with legs 3 and 2. The first has legs 1 and
            // 2, hence its different formula below.
            EXPECT_LE((p.x - 2) / 3 + p.z / 2, 1 + 1e-4f);
        } else {
            EXPECT_LE(p.x + p.z / 2, 1 + 1e-4f);
        }
    }
    EXPECT_NEAR(static_cast<double>(second) / kDraws, 0.75, 0.03);
}

// Adding ten equal areas of 0.015 rounds, so the running sum may end just short of the total. The
// largest double below 1 must still give index 9 and not fall past the end.
TEST(AreaPoints, ADrawAtTheVeryTopStaysInTheLastTriangle) {
    std::vector<Triangle> triangles;
    for (int i = 0; i < 10; ++i)
        triangles.emplace_back(Vector3{0, 0, 0}, Vector3{0.1f, 0, 0}, Vector3{0, 0, 0.3f});
    const MeshObject mesh(triangles);
    EXPECT_EQ(mesh.TriangleIndexFor(std::nextafter(1.0, 0.0)), 9);
    EXPECT_EQ(mesh.TriangleIndexFor(0), 0);
}

TEST(AreaPoints, AnAreaWithoutTrianglesFailsLikeTheWeightedSelection) {
    // An empty mesh has no point to return, so it throws; callers need at least one triangle.
    EXPECT_THROW(MeshObject().RandomPointInMesh(), engine::InvalidOperationException);
}

TEST(Triangulation, OutlinesToIndices) {
    using TowerDefense::MeshCreator::Triangulator;
    const std::vector<int> square = Triangulator({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).Triangulate();
    // Four corners make two triangles of three indices each.
    ASSERT_EQ(square.size(), 6u);
    float area = 0;
    const std::vector<engine::Vector2> points{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t i = 0; i < square.size(); i += 3) {
        // Turns an index of the result back into its outline point, at z = 0, so Triangle can
        // measure it. The areas of the two halves must add up to the unit square.
        const auto corner = [&](std::size_t k) {
            const engine::Vector2 p = points[static_cast<std::size_t>(square[i + k])];
            return Vector3{p.x, p.y, 0};
        };
        area += Triangle(corner(0), corner(1), corner(2)).area;
    }
    EXPECT_FLOAT_EQ(area, 1);
    // Two points enclose nothing, and the answer is an empty list, not an error.
    EXPECT_TRUE(Triangulator({{0, 0}, {1, 0}}).Triangulate().empty());
    // Clockwise, the same square still triangulates whole.
    EXPECT_EQ(Triangulator({{0, 1}, {1, 1}, {1, 0}, {0, 0}}).Triangulate().size(), 6u);
}

}  // namespace
