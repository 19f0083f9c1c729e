// The small components that decorate the menus: the tab bar, the title labels, a named
// animation, a rotator and a particle effect replayed at a wall-clock interval.

#include "Scripts/MyScripts/UI/MenuTitleName.h"
#include "Scripts/MyScripts/UI/TabGroup.h"
#include "Scripts/TowerDefense/UI/MenuWidgets.h"

#include "engine/core/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/rendering/Effects.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Media.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::Sprite;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Recorder;

// Shared setup for the tab bar tests: three sprites that are told apart by address, and a recorder
// that keeps the tabs' select and deselect events in the order they were raised. A test calls Load
// first, then drives the tabs or the group and reads the outcome as short strings with one
// character per tab or view.
class TabBarTest : public testsupport::EngineTest {
protected:
    TabBarTest()
        : plain(engine.CreateAsset<Sprite>("plain")),
          hover(engine.CreateAsset<Sprite>("hover")),
          selected(engine.CreateAsset<Sprite>("selected")) {}

    /// A bar of tabs with these object names, one swap object per tab (all active), unless
    /// `swapObjects` says otherwise.
    void Load(std::vector<std::string> names, int swapObjects = -1) {
        // Everything is wired inside the builder, because the bar has already chosen its starting
        // tab by the time LoadScene returns.
        LoadScene("Menu", [&] {
            GameObject& bar = GameObject::Create("Tabs");
            for (const std::string& name : names) {
                GameObject& object = GameObject::Create(name, &bar.transform());
                auto& tab = object.AddComponent<TabButton>();
                tab.background = object.AddComponent<engine::Image>();
                // The name is captured by value, since these listeners outlive the `names`
                // parameter that the loop variable refers to.
                tab.onTabSelected.AddListener([this, name] { events("select " + name); });
                tab.onTabDeselected.AddListener([this, name] { events("deselect " + name); });
                tabs.emplace_back(tab);
            }
            auto& made = bar.AddComponent<TabGroup>();
            made.defaut = plain;
            made.hover = hover;
            made.click = selected;
            // Zero is a meaningful count (a bar with nothing to swap), so a negative number stands
            // for "one per tab".
            const int count = swapObjects < 0 ? static_cast<int>(names.size()) : swapObjects;
            // Views are added in tab order, so the view at index i belongs to the tab at index i.
            for (int i = 0; i < count; ++i)
                made.objectsToSwap.emplace_back(GameObject::Create("View" + std::to_string(i)));
            // This needs a second pass: the group is created after its tabs, so there was nothing
            // to point them at in the first loop.
            for (Ref<TabButton>& tab : tabs)
                tab->tabGroup = made;
            group = &made;
        });
    }

    /// Each tab's background: p(lain), h(over) or s(elected).
    std::string Backgrounds() const {
        std::string shown;
        for (const Ref<TabButton>& tab : tabs) {
            // Sprites are compared by identity. An unset or unexpected sprite gives '-', so it
            // fails the comparison visibly instead of passing for one of the three states.
            const Sprite* sprite = tab->background->sprite.get();
            shown += sprite == &plain      ? 'p'
                     : sprite == &hover    ? 'h'
                     : sprite == &selected ? 's'
                                           : '-';
        }
        return shown;
    }

    /// Which swap objects are active, as 1 and 0.
    std::string Views() const {
        std::string shown;
        // A destroyed view still takes up its slot and reads as 0, which keeps the string aligned
        // with the tab indexes.
        for (const auto& view : group->objectsToSwap)
            shown += view && view->activeSelf() ? '1' : '0';
        return shown;
    }

    Sprite& plain;
    Sprite& hover;
    Sprite& selected;
    // In the order of the names given to Load, so `tabs[i]` carries `names[i]`.
    std::vector<Ref<TabButton>> tabs;
    // Null until Load has run; Views() reads through it.
    TabGroup* group = nullptr;
    Recorder events;
};

// The starting selection differs from a click: it paints the home tab, but neither swaps the views
// nor raises an event.
TEST_F(TabBarTest, StartsOnItsHomeTabWithTheFirstViewShown) {
    Load({"Home", "Two", "Three"});
    EXPECT_EQ(group->tabButtons.size(), 3u);
    EXPECT_EQ(group->selectedTab.get(), tabs[0].get());
    EXPECT_EQ(Backgrounds(), "spp");
    EXPECT_EQ(Views(), "111");  // the others keep their state
    EXPECT_THAT(events.calls, IsEmpty());
}

// Clicking index 2 leaves just the view at index 2 active, and the old tab's deselect event comes
// before the new tab's select event.
TEST_F(TabBarTest, SelectingATabShowsItsViewAloneAndRaisesTheTabsEvents) {
    Load({"Home", "Two", "Three"});
    tabs[2]->OnPointerClick();
    EXPECT_EQ(Views(), "001");
    EXPECT_EQ(Backgrounds(), "pps");
    EXPECT_THAT(events.calls, ElementsAre("deselect Home", "select Three"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Clicou"));
}

// Exit affects the selection that follows it. The click on Three raises its usual events, then the
// bar ends on Home with the `exit` flag down again. Views read "101" because Three's view stays
// shown beside the first one.
TEST_F(TabBarTest, AfterExitASelectionShowsItsViewAndTheBarReturnsHome) {
    Load({"Home", "Two", "Three"});
    tabs[1]->OnPointerClick();
    group->Exit();
    tabs[2]->OnPointerClick();
    EXPECT_EQ(Views(), "101");
    EXPECT_EQ(group->selectedTab.get(), tabs[0].get());
    EXPECT_EQ(Backgrounds(), "spp");
    EXPECT_FALSE(group->exit);
    // Returning home raises no events of its own.
    EXPECT_THAT(events.calls,
                ElementsAre("deselect Home", "select Two", "deselect Two", "select Three"));
}

// The pointer enters Three without leaving Two first, so "shp" turning into "sph" shows that
// entering a tab also clears the hover mark of the others. The selected tab keeps its own sprite
// throughout.
TEST_F(TabBarTest, HoveringMarksOnlyUnselectedTabsAndLeavingRestoresThem) {
    Load({"Home", "Two", "Three"});
    tabs[0]->OnPointerEnter();
    EXPECT_EQ(Backgrounds(), "spp");
    tabs[1]->OnPointerEnter();
    EXPECT_EQ(Backgrounds(), "shp");
    tabs[2]->OnPointerEnter();
    EXPECT_EQ(Backgrounds(), "sph");
    tabs[2]->OnPointerExit();
    EXPECT_EQ(Backgrounds(), "spp");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Entrou"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Saiu"));
}

// The tabs differ only in object name and order, so this pins both: the name picks the home tab,
// and a later match replaces an earlier one (index 1, not 0).
TEST_F(TabBarTest, WithSeveralHomeTabsTheLastStaysSelected) {
    Load({"Home", "Home", "Other"});
    EXPECT_EQ(group->selectedTab.get(), tabs[1].get());
}

// Goes through both kinds of selection, the plain one and the one after Exit, with an empty swap
// list. The second click lands on Two but ends on Home, hence "sp".
TEST_F(TabBarTest, ABarWithNothingToSwapOnlySwitchesTabs) {
    Load({"Home", "Two"}, 0);
    tabs[1]->OnPointerClick();
    group->Exit();
    tabs[1]->OnPointerClick();
    EXPECT_EQ(Backgrounds(), "sp");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TabBarTest, AViewThatIsGoneIsPassedOver) {
    Load({"Home", "Two", "Three"});
    // The object goes at once but its entry stays in the list, so the later views keep their
    // indexes. The same steps with all views alive end in "101"; here the first digit is 0.
    engine::DestroyImmediate(*group->objectsToSwap[0]);
    tabs[1]->OnPointerClick();
    group->Exit();
    tabs[2]->OnPointerClick();
    EXPECT_EQ(Views(), "001");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Title labels, animation, rotation and the interval player.

using MenuWidgetsTest = testsupport::EngineTest;

TEST_F(MenuWidgetsTest, TheTitleLabelsShowTheBuildsNamesAndVersionSkippingUnsetOnes) {
    // Set before the load, because the labels are read straight after it with no further frame in
    // between.
    engine::Application::SetBuildNames("Brackenholt", "Vantrel", "1.0");
    engine::Text* game = nullptr;
    engine::Text* version = nullptr;
    LoadScene("Menu", [&] {
        auto& title = GameObject::Create("Title").AddComponent<MenuTitleName>();
        game = &GameObject::Create("Game").AddComponent<engine::Text>();
        version = &GameObject::Create("Version").AddComponent<engine::Text>();
        title.gameNameTitleText = game;
        title.verstionNumberText = version;
    });
    EXPECT_EQ(game->text(), "Brackenholt");
    EXPECT_EQ(version->text(), "Version: 1.0");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The player is given no reference to the animation, so it has to find the one on its own object.
// Each call is passed on by name, in call order.
TEST_F(MenuWidgetsTest, PlayAnimationPlaysTheNamedAnimationOfItsObject) {
    TowerDefense::UI::PlayAnimation* player = nullptr;
    engine::Animation* animation = nullptr;
    LoadScene("Menu", [&] {
        GameObject& object = GameObject::Create("Logo");
        animation = &object.AddComponent<engine::Animation>();
        player = &object.AddComponent<TowerDefense::UI::PlayAnimation>();
    });
    player->Play("Wave");
    player->Play("Bow");
    EXPECT_THAT(animation->played, ElementsAre("Wave", "Bow"));
}

// A missing animation is reported as an error that names the request, and the call still returns
// normally.
TEST_F(MenuWidgetsTest, PlayAnimationWithoutAnAnimationSaysSo) {
    TowerDefense::UI::PlayAnimation* player = nullptr;
    LoadScene("Menu", [&] {
        player = &GameObject::Create("Logo").AddComponent<TowerDefense::UI::PlayAnimation>();
    });
    player->Play("Wave");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no animation to play 'Wave'"));
}

TEST_F(MenuWidgetsTest, ARotatorTurnsByItsSpeedEveryFrameWhateverTheFrameTime) {
    GameObject* object = nullptr;
    LoadScene("Menu", [&] {
        object = &GameObject::Create("Emblem");
        object->AddComponent<TowerDefense::UI::Rotator>().rotationSpeed = {0, 90, 0};
    });
    // The load's own frame turned it once.
    const engine::Vector3 once = object->transform().localRotation() * engine::Vector3::forward();
    // Forward starts as (0, 0, 1), and a 90 degree turn about Y takes it to (1, 0, 0).
    EXPECT_NEAR(once.x, 1, 1e-4f);
    // Two frames of very different length must each add the full 90 degrees. The total is then
    // 270, which takes forward to (-1, 0, 0); scaling by frame time would end elsewhere.
    Frames(1, 0.5);
    Frames(1, 0.001);
    const engine::Vector3 thrice = object->transform().localRotation() * engine::Vector3::forward();
    EXPECT_NEAR(thrice.x, -1, 1e-4f);
    EXPECT_NEAR(thrice.z, 0, 1e-4f);
}

struct TurnCase {
    const char* name;
    engine::Vector3 speed;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of TurnCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class RotatorTurnTest : public testsupport::EngineTest,
                        public ::testing::WithParamInterface<TurnCase> {};

// Six turns of 30 degrees make 180, well past 90. That matters most about X: a pitch of 120 can
// equally be written as 60 with the other two angles at 180, so a rotator that read its angles
// back and added to them could get stuck there.
TEST_P(RotatorTurnTest, TurnsOnPastAQuarterTurnAboutEachAxis) {
    GameObject* object = nullptr;
    LoadScene("Menu", [&] {
        object = &GameObject::Create("Emblem");
        object->AddComponent<TowerDefense::UI::Rotator>().rotationSpeed = GetParam().speed;
    });
    Frames(5);  // with the load's frame, six turns of 30 degrees
    const engine::Quaternion expected = engine::Quaternion::Euler(GetParam().speed * 6);
    const engine::Quaternion turned = object->transform().localRotation();
    // One direction is not enough, since a turn about Z leaves forward unchanged and a turn about
    // Y leaves up unchanged. Comparing turned vectors also avoids the sign of the quaternion, as q
    // and -q are the same rotation.
    for (const engine::Vector3 axis : {engine::Vector3::forward(), engine::Vector3::up()}) {
        const engine::Vector3 want = expected * axis;
        const engine::Vector3 got = turned * axis;
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, RotatorTurnTest,
                         ::testing::Values(TurnCase{"X", {30, 0, 0}}, TurnCase{"Y", {0, 30, 0}},
                                           TurnCase{"Z", {0, 0, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

class IntervalPlayerTest : public testsupport::EngineTest {
protected:
    void Load(bool withParticles) {
        // The clock is fixed before the load because the first due time is worked out from it:
        // 10:00:00 plus the 5 second interval gives 10:00:05.
        engine.clock().SetNow(
            *engine::DateTime::FromParts(2024, 5, 1, 10, 0, 0, engine::DateTimeKind::Local));
        LoadScene("Menu", [this, withParticles] {
            GameObject& object = GameObject::Create("Sparkles");
            player = &object.AddComponent<TowerDefense::UI::IntervalParticleSystemPlayer>();
            player->interval = 5;
            if (withParticles) {
                particles = &object.AddComponent<engine::ParticleSystem>();
                player->particleSystemToPlay = particles;
            }
        });
    }
    TowerDefense::UI::IntervalParticleSystemPlayer* player = nullptr;
    // Stays null after Load(false), so only tests that load with particles may read it.
    engine::ParticleSystem* particles = nullptr;
};

// Thirty frames make one second here: 120 frames reach 4 seconds, short of the interval, and 60
// more reach 6. After the jump the next due time counts from the new time, so the 2160 intervals
// that fit in three hours are not made up.
TEST_F(IntervalPlayerTest, PlaysOnceEachIntervalOfWallClockTime) {
    Load(true);
    Frames(30 * 4);
    EXPECT_EQ(particles->playCount, 0);
    Frames(30 * 2);
    EXPECT_EQ(particles->playCount, 1);
    // A clock moved hours ahead plays once, then waits a whole interval again.
    engine.clock().Advance(engine::TimeSpan::FromParts(3, 0, 0));
    Frames(1);
    EXPECT_EQ(particles->playCount, 2);
    Frames(30 * 4);
    EXPECT_EQ(particles->playCount, 2);
}

TEST_F(IntervalPlayerTest, WithoutAParticleSystemNothingPlaysAndTheFirstDueTimeStays) {
    Load(false);
    const engine::DateTime due = player->nextPlayTime();
    EXPECT_EQ(due.ToString(), "2024-05-01 10:00:05");
    // An hour makes the play long overdue, yet the due time must not move when there is nothing to
    // play.
    engine.clock().Advance(engine::TimeSpan::FromParts(1, 0, 0));
    Frames(3);
    EXPECT_EQ(player->nextPlayTime(), due);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
