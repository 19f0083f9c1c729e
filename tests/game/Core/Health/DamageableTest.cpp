// Damage and healing of a health record, the events each change raises in order, and which
// sources may hurt it by alignment.

#include "Scripts/Core/Health/Damageable.h"
#include "Scripts/Core/Health/SimpleAlignment.h"

#include "support/EngineTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {
using Core::Health::Damageable;
using Core::Health::HealthChangeInfo;
using Core::Health::IAlignmentProvider;
using Core::Health::SimpleAlignment;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testsupport::EngineTest;
using testsupport::Recorder;

// Writes a change as text such as "damaged 100>70", so a test can compare a whole sequence of
// events with a list of strings. Whole numbers print without a decimal point, which the expected
// strings rely on.
std::string Describe(const char* event, const HealthChangeInfo& info) {
    return fmt::format("{} {}>{}", event, info.oldHealth, info.newHealth);
}

/// Records every event of a record as "event old>new".
struct EventLog {
    // All five events write to one recorder, which is what makes the order between different
    // events visible. The handlers capture this, so the log must stay where it was built and must
    // not be copied or moved. The tests declare it after the record, so it is destroyed first.
    explicit EventLog(Damageable& record) {
        subscriptions.push_back(record.healthChanged.Subscribe(
            [this](const HealthChangeInfo& i) { calls(Describe("healthChanged", i)); }));
        subscriptions.push_back(record.damaged.Subscribe(
            [this](const HealthChangeInfo& i) { calls(Describe("damaged", i)); }));
        subscriptions.push_back(record.healed.Subscribe(
            [this](const HealthChangeInfo& i) { calls(Describe("healed", i)); }));
        subscriptions.push_back(record.died.Subscribe(
            [this](const HealthChangeInfo& i) { calls(Describe("died", i)); }));
        subscriptions.push_back(
            record.reachedMaxHealth.Subscribe([this] { calls("reachedMaxHealth"); }));
    }
    // Members are destroyed in reverse order, so the subscriptions go before the recorder their
    // handlers write to. Keep this order.
    Recorder calls;
    std::vector<engine::Subscription> subscriptions;
};

class DamageableTest : public EngineTest {};

// One operation on a record with a given maximum and current health, with the answer, the final
// health and the exact events expected from it. An empty event list means that nothing may be
// raised.
struct ChangeCase {
    const char* name;
    float maxHealth;
    float currentHealth;
    std::function<bool(Damageable&)> act;  // the operation's answer, or true
    bool answer;
    float health;
    std::vector<std::string> events;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class DamageableChangeTest : public EngineTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(DamageableChangeTest, ChangesHealthAndRaisesTheEventsInOrder) {
    const ChangeCase& c = GetParam();
    // The two fields are set directly so that the start can differ from the maximum, for example
    // 70 of 100. Init then turns the starting value into the current health. The log is attached
    // last, so it holds only what the tested operation raises.
    Damageable record;
    record.maxHealth = c.maxHealth;
    record.startingHealth = c.currentHealth;
    record.Init();
    EventLog events(record);

    EXPECT_EQ(c.act(record), c.answer);
    EXPECT_FLOAT_EQ(record.currentHealth(), c.health);
    EXPECT_THAT(events.calls.calls, ElementsAreArray(c.events));
}

// The amount is captured by value because the returned function runs long after this call has
// ended. The null source stands for damage without an alignment, so only the health rules decide
// the answer.
auto Damage(float amount) {
    return [amount](Damageable& r) { return r.TakeDamage(amount, nullptr).taken; };
}

// Healing has no answer that the table checks, so the constant true fills that column.
auto Heal(float amount) {
    return [amount](Damageable& r) {
        r.IncreaseHealth(amount);
        return true;
    };
}

// Damage and healing are both limited: 80 damage at 70 ends at 0 and reports 70>0, and healing 50
// at 70 ends at 100, not 120. Damage of -25 at 90 also stops at 100, but it raises "damaged" and
// neither "healed" nor "reachedMaxHealth", since the event follows the operation and not the
// direction. In each sequence healthChanged comes first, and died or reachedMaxHealth comes last.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageableChangeTest,
    ::testing::Values(ChangeCase{"DamageLowersHealth",
                                 100,
                                 100,
                                 Damage(30),
                                 true,
                                 70,
                                 {"healthChanged 100>70", "damaged 100>70"}},
                      ChangeCase{"DamageBeyondTheRestStopsAtZeroAndDies",
                                 100,
                                 70,
                                 Damage(80),
                                 true,
                                 0,
                                 {"healthChanged 70>0", "damaged 70>0", "died 70>0"}},
                      ChangeCase{"ADeadRecordRefusesDamage", 100, 0, Damage(10), false, 0, {}},
                      ChangeCase{"ZeroDamageIsStillDamage",
                                 100,
                                 40,
                                 Damage(0),
                                 true,
                                 40,
                                 {"healthChanged 40>40", "damaged 40>40"}},
                      ChangeCase{"NegativeDamageHealsUpToTheMaximum",
                                 100,
                                 90,
                                 Damage(-25),
                                 true,
                                 100,
                                 {"healthChanged 90>100", "damaged 90>100"}},
                      ChangeCase{"HealingToTheMaximumReachesIt",
                                 100,
                                 70,
                                 Heal(50),
                                 true,
                                 100,
                                 {"healthChanged 70>100", "healed 70>100", "reachedMaxHealth"}},
                      ChangeCase{"HealingShortOfTheMaximum",
                                 100,
                                 20,
                                 Heal(30),
                                 true,
                                 50,
                                 {"healthChanged 20>50", "healed 20>50"}},
                      ChangeCase{"HealingBringsADeadRecordBack",
                                 100,
                                 0,
                                 Heal(10),
                                 true,
                                 10,
                                 {"healthChanged 0>10", "healed 0>10"}},
                      ChangeCase{"SetHealthStoresTheValueAsGiven",
                                 100,
                                 100,
                                 [](Damageable& r) {
                                     // SetHealth does not limit its value: 150 is stored over a
                                     // maximum of 100.
                                     r.SetHealth(150);
                                     // Health above the maximum does not count as being at the
                                     // maximum, so 150 of 100 answers false here.
                                     return !r.isAtMaxHealth();
                                 },
                                 true,
                                 150,
                                 {"healthChanged 100>150"}},
                      ChangeCase{"SetHealthToZeroOnlyChangesHealth",
                                 100,
                                 30,
                                 [](Damageable& r) {
                                     // The record counts as dead afterwards, yet neither "damaged"
                                     // nor "died" is raised. Code that must react to a death
                                     // through the event cannot rely on SetHealth.
                                     r.SetHealth(0);
                                     return r.isDead();
                                 },
                                 true,
                                 0,
                                 {"healthChanged 30>0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageableTest, ARecordDiesOnceAtTheChangeThatReachesZero) {
    Damageable record;
    // With one argument the starting health is set along with the maximum, so Init begins at 100.
    record.SetMaxHealth(100);
    record.Init();
    EventLog events(record);

    // The result converts to bool, which tells whether the damage was taken.
    EXPECT_TRUE(record.TakeDamage(30, nullptr));
    EXPECT_TRUE(record.TakeDamage(80, nullptr));
    // The record is already at 0, so this hit is refused. Its output is still filled in, naming
    // the record and giving 0 as both old and new health, so a caller can read it without checking
    // first.
    const auto refused = record.TakeDamage(5, nullptr);

    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.output.damageable, &record);
    EXPECT_EQ(refused.output.oldHealth, 0);
    EXPECT_EQ(refused.output.newHealth, 0);
    // Five events for three hits: the refused one adds none, and "died" belongs only to the hit
    // that went from 70 to 0.
    EXPECT_THAT(events.calls.calls, ElementsAre("healthChanged 100>70", "damaged 100>70",
                                                "healthChanged 70>0", "damaged 70>0", "died 70>0"));
}

TEST_F(DamageableTest, TheChangeRecordNamesTheRecordAndTheSourceAlignment) {
    SimpleAlignment& source = engine.CreateAsset<SimpleAlignment>("Enemies");
    Damageable record;
    record.SetMaxHealth(100);
    record.Init();
    // Each change is copied, so it can be examined after TakeDamage has returned.
    std::vector<HealthChangeInfo> seen;
    auto sub = record.damaged.Subscribe([&](const HealthChangeInfo& i) { seen.push_back(i); });

    // The record has no alignment of its own, so the source is carried into the change without
    // blocking the damage.
    const auto result = record.TakeDamage(30, &source);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].damageable, &record);
    EXPECT_EQ(seen[0].damageAlignment, &source);
    // The difference is new minus old, 70 - 100 = -30, so a loss is negative; the absolute form
    // drops the sign.
    EXPECT_EQ(seen[0].healthDifference(), -30);
    EXPECT_EQ(seen[0].absHealthDifference(), 30);
    EXPECT_EQ(result.output.newHealth, 70);
}

// Alignments: the player side may harm enemies, enemies the player side.
enum class Side { None, Player, Enemy, Neutral, OtherKind };

// These names are joined into test names, so they must consist of letters and digits only.
const char* ToString(Side s) {
    switch (s) {
        case Side::None:
            return "None";
        case Side::Player:
            return "Player";
        case Side::Enemy:
            return "Enemy";
        case Side::Neutral:
            return "Neutral";
        case Side::OtherKind:
            return "OtherKind";
    }
    // Reached only for a value outside the enumeration. The switch has no default, so compilers
    // can warn when a new side is not handled.
    return "?";
}

// Who attacks, who is hit, and whether the damage must go through. The pair is ordered: swapping
// source and target can change the answer.
struct AlignmentCase {
    Side source;
    Side target;
    bool hurts;
};

void PrintTo(const AlignmentCase& c, std::ostream* os) {
    *os << ToString(c.source) << "Against" << ToString(c.target);
}

// An alignment that is not a SimpleAlignment, harming everything.
class AnyAlignment : public engine::Asset, public IAlignmentProvider {
public:
    // The target is ignored, so this source can harm even sides that do not list it as an
    // opponent.
    bool CanHarm(IAlignmentProvider*) override { return true; }
};

class AlignmentTest : public EngineTest, public ::testing::WithParamInterface<AlignmentCase> {
protected:
    // The member references below are set before this body runs, so both assets exist here.
    // Hostility is one-way data: each side needs its own entry. Neutral gets no opponents.
    AlignmentTest() {
        player.opponents = {enemy};
        enemy.opponents = {player};
    }

    // Returns the common base type because the two kinds of alignment share no closer asset class.
    // None becomes null, which leaves the reference without an object.
    engine::Object* AssetOf(Side s) {
        switch (s) {
            case Side::Player:
                return &player;
            case Side::Enemy:
                return &enemy;
            case Side::Neutral:
                return &neutral;
            case Side::OtherKind:
                return &other;
            case Side::None:
                break;
        }
        return nullptr;
    }

    // These initialisers use the engine of the base fixture, which is built before the members of
    // this class.
    SimpleAlignment& player = engine.CreateAsset<SimpleAlignment>("Player");
    SimpleAlignment& enemy = engine.CreateAsset<SimpleAlignment>("Enemy");
    SimpleAlignment& neutral = engine.CreateAsset<SimpleAlignment>("Neutral");
    AnyAlignment& other = engine.CreateAsset<AnyAlignment>("Other");
};

TEST_P(AlignmentTest, DamageIsTakenOnlyFromSidesThatMayHarmTheTarget) {
    const AlignmentCase& c = GetParam();
    Damageable record;
    record.SetMaxHealth(100);
    record.Init();
    record.alignment.objectReference = AssetOf(c.target);
    // Both sides are given as object references, and GetInterface supplies the source in the form
    // TakeDamage expects.
    Core::Health::SerializableIAlignmentProvider source;
    source.objectReference = AssetOf(c.source);
    EventLog events(record);

    const auto result = record.TakeDamage(10, source.GetInterface());

    EXPECT_EQ(result.taken, c.hurts);
    // A hit of 10 on 100 leaves 90; a refused one must leave the full 100.
    EXPECT_EQ(record.currentHealth(), c.hurts ? 90 : 100);
    // A refused hit is silent: not even healthChanged may be raised.
    if (!c.hurts) {
        EXPECT_THAT(events.calls.calls, IsEmpty());
    }
}

// The source decides: OtherKind may hurt Player, but Player may not hurt OtherKind, which is not
// among its opponents. A side without an alignment switches the check off, so Neutral hurts an
// unaligned target although it may not hurt Enemy.
INSTANTIATE_TEST_SUITE_P(Sides, AlignmentTest,
                         ::testing::Values(AlignmentCase{Side::Player, Side::Enemy, true},
                                           AlignmentCase{Side::Enemy, Side::Player, true},
                                           AlignmentCase{Side::Player, Side::Player, false},
                                           AlignmentCase{Side::Neutral, Side::Enemy, false},
                                           AlignmentCase{Side::Player, Side::OtherKind, false},
                                           AlignmentCase{Side::OtherKind, Side::Player, true},
                                           AlignmentCase{Side::None, Side::Player, true},
                                           AlignmentCase{Side::Neutral, Side::None, true}),
                         [](const auto& info) {
                             return std::string(ToString(info.param.source)) + "Against" +
                                    ToString(info.param.target);
                         });

TEST_F(DamageableTest, AMaximumOfZeroIsReportedOnceAndBecomesOne) {
    Damageable record;
    // The maximum is left at its default, which the error below reports as 0.
    record.startingHealth = 5;
    record.Init();

    // The first call logs the error and raises the maximum to 1, so the result is 5 / 1 = 5. The
    // second call finds 1 and logs nothing more. The result is not limited to 1.
    EXPECT_EQ(record.normalisedHealth(), 5);
    EXPECT_EQ(record.normalisedHealth(), 5);

    EXPECT_EQ(record.maxHealth, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Max Health is 0"));
}

// A call to SetMaxHealth and the two stored values it must leave behind; ignored calls have to
// keep 100 and 80.
struct MaxHealthCase {
    const char* name;
    std::function<void(Damageable&)> set;
    float maxHealth;
    float startingHealth;
};

void PrintTo(const MaxHealthCase& c, std::ostream* os) {
    *os << c.name;
}

// These cases need neither the engine nor the log, so the plain parameterised base is enough.
class SetMaxHealthTest : public ::testing::TestWithParam<MaxHealthCase> {};

TEST_P(SetMaxHealthTest, SetsPositiveMaximaAndLeavesTheCurrentHealth) {
    const MaxHealthCase& c = GetParam();
    Damageable record;
    record.maxHealth = 100;
    // A start below the maximum keeps the two values distinguishable, so a call that overwrites
    // the wrong one is noticed.
    record.startingHealth = 80;
    record.Init();

    c.set(record);

    EXPECT_EQ(record.maxHealth, c.maxHealth);
    EXPECT_EQ(record.startingHealth, c.startingHealth);
    // The current health stays at 80 even when the starting health becomes 250 or 40. Changing the
    // maximum neither heals nor hurts a record that is already initialised.
    EXPECT_EQ(record.currentHealth(), 80);
}

// One argument is used for both values, and two are stored separately. A maximum of zero rejects
// the whole call: SetMaxHealth(0, 5) leaves the start at 80 and does not store the 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetMaxHealthTest,
    ::testing::Values(
        MaxHealthCase{"ZeroIsIgnored", [](Damageable& r) { r.SetMaxHealth(0); }, 100, 80},
        MaxHealthCase{"NegativeIsIgnored", [](Damageable& r) { r.SetMaxHealth(-1); }, 100, 80},
        MaxHealthCase{"ZeroWithAStartIsIgnored", [](Damageable& r) { r.SetMaxHealth(0, 5); }, 100,
                      80},
        MaxHealthCase{"OneValueSetsBoth", [](Damageable& r) { r.SetMaxHealth(250); }, 250, 250},
        MaxHealthCase{"TwoValuesSetEach", [](Damageable& r) { r.SetMaxHealth(250, 40); }, 250, 40}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
