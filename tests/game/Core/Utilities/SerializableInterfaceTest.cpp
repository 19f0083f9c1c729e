/*
 * Checks how a SerializableInterface field turns its assigned asset into an interface pointer.
 * GetInterface gives null while objectReference is empty, resolves the view on the first call that
 * finds an asset, and returns that same view afterwards. Resolving needs both the
 * ISerializableInterface marker and the requested interface on the asset; lacking either one ends
 * in an InvalidCastException. The small asset classes supply the combinations of marker and
 * interface that the tests need.
 */
#include "Scripts/Core/Utilities/SerializableInterface.h"

#include "support/EngineTest.h"
#include "support/Throws.h"

#include <ostream>

namespace {
using Core::Utilities::ISerializableInterface;
using Core::Utilities::SerializableInterface;
using testsupport::EngineTest;
using testsupport::Thrown;

// An interface meant to be assigned in scene data.
class ITeamProvider : public ISerializableInterface {
public:
    virtual int team() const = 0;
};

// An interface that does not carry the marker itself.
class IColourSource {
public:
    virtual ~IColourSource() = default;
    virtual int colour() const = 0;
};

class TeamAsset : public engine::Asset, public ITeamProvider {
public:
    explicit TeamAsset(int t) : m_Team(t) {}
    int team() const override { return m_Team; }

private:
    int m_Team;
};

class UnmarkedColour : public engine::Asset, public IColourSource {
public:
    int colour() const override { return 1; }
};

// Marker and interface are sibling bases here, so neither can be reached from the other by a
// static conversion; only the whole object links them.
class MarkedColour : public engine::Asset, public ISerializableInterface, public IColourSource {
public:
    int colour() const override { return 2; }
};

class MarkedOnly : public engine::Asset, public ISerializableInterface {};

using SerializableInterfaceTest = EngineTest;

TEST_F(SerializableInterfaceTest, NoAssignedAssetGivesNoneEveryTime) {
    SerializableInterface<ITeamProvider> field;
    EXPECT_EQ(field.GetInterface(), nullptr);
    EXPECT_EQ(field.GetInterface(), nullptr);

    // Nothing was cached, so an asset assigned later is picked up.
    auto& red = engine.CreateAsset<TeamAsset>("Red", 1);
    field.objectReference = red;
    // The cast matters because the ITeamProvider part of a TeamAsset need not start at the same
    // address as the asset itself.
    EXPECT_EQ(field.GetInterface(), static_cast<ITeamProvider*>(&red));
}

TEST_F(SerializableInterfaceTest, ViewIsResolvedOnceAndKeptWhenTheReferenceChanges) {
    auto& red = engine.CreateAsset<TeamAsset>("Red", 1);
    auto& blue = engine.CreateAsset<TeamAsset>("Blue", 2);
    SerializableInterface<ITeamProvider> field;
    field.objectReference = red;

    ITeamProvider* view = field.GetInterface();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->team(), 1);
    EXPECT_EQ(field.GetInterface(), view);

    // The view found through Red is cached, so pointing the field at Blue has no effect on later
    // calls: they still return the provider whose team is 1.
    field.objectReference = blue;
    EXPECT_EQ(field.GetInterface(), view);
}

TEST_F(SerializableInterfaceTest, MarkerAndInterfaceMayComeFromSeparateBases) {
    auto& marked = engine.CreateAsset<MarkedColour>("Marked");
    SerializableInterface<IColourSource> field;
    field.objectReference = marked;
    ASSERT_NE(field.GetInterface(), nullptr);
    EXPECT_EQ(field.GetInterface()->colour(), 2);
}

struct WrongKindCase {
    const char* name;
    bool marked;  // whether the asset carries the marker but lacks the interface
};

// Cases print as their names in test listings.
void PrintTo(const WrongKindCase& c, std::ostream* os) {
    *os << c.name;
}

class SerializableInterfaceWrongKindTest : public EngineTest,
                                           public ::testing::WithParamInterface<WrongKindCase> {};

TEST_P(SerializableInterfaceWrongKindTest, AssetLackingTheMarkerOrTheInterfaceIsAnInvalidCast) {
    // Both arms are cast to engine::Object& because the conditional operator needs one common type
    // and the two asset classes are unrelated to each other.
    engine::Object& asset =
        GetParam().marked
            ? static_cast<engine::Object&>(engine.CreateAsset<MarkedOnly>("Stray"))
            : static_cast<engine::Object&>(engine.CreateAsset<UnmarkedColour>("Stray"));
    SerializableInterface<IColourSource> field;
    field.objectReference = asset;

    auto error = Thrown<engine::InvalidCastException>([&] { field.GetInterface(); });
    ASSERT_TRUE(error);
    // The message names the asset and the requested interface, and reads the same whether the
    // marker or the interface was missing.
    EXPECT_EQ(std::string(error->what()), "Specified cast is not valid: 'Stray' is not a " +
                                              engine::TypeName(typeid(IColourSource)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SerializableInterfaceWrongKindTest,
                         ::testing::Values(WrongKindCase{"InterfaceWithoutMarker", false},
                                           WrongKindCase{"MarkerWithoutInterface", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
