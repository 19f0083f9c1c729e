// The in-level panels following their sources: the build sidebar's buttons and what a tap or a
// drag off one starts, the tower panel at the top level, the build-info panel's animation
// states, the tower's labels, and the range rings under a ghost or a tower.

#include "Scripts/TowerDefense/UI/HUD/BuildInfoUI.h"
#include "Scripts/TowerDefense/UI/HUD/BuildSidebar.h"
#include "Scripts/TowerDefense/UI/HUD/TowerSpawnButton.h"
#include "game/TowerDefense/support/DefenseInterfaceFixture.h"
#include "support/Throws.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace TowerDefense::UI::HUD;

// Builds a level with a two-tower library, a sidebar and a build-info panel, then calls the
// panels' handlers directly and reads back the interface's state, the ghost and the shown texts.
// The sidebar makes its buttons from a prefab set up here, and they reach the interface controller
// when tapped or dragged. Each test has to call LoadWithSidebar before it touches a panel, since
// the pointers are null until then. The starting currency passed there decides which towers can be
// bought.
constexpr engine::Color kAffordable{1, 1, 0, 1};
constexpr engine::Color kTooDear{0.5f, 0.5f, 0.5f, 1};

class PanelsTest : public testsupport::DefenseInterfaceTest {
public:
    PanelsTest() {
        // The first number is the price on the button: 30 for the Arrow and 120 for the Cannon, so
        // a level starting with 100 can afford only the first.
        AddTower({"Arrow", 30, 20, 10});
        AddTower({"Cannon", 120, 40, 0});
        button = &engine.CreateAsset<engine::Prefab>("Button", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>().size = {100, 50};
            auto& buy = root.AddComponent<engine::Button>();
            auto& spawn = root.AddComponent<TowerSpawnButton>();
            // The references are wired inside the prefab's own setup, so each button made from it
            // points at its own label and icon, not at those of another.
            spawn.buyButton = buy;
            spawn.buttonText =
                engine::GameObject::Create("Price", &root.transform()).AddComponent<engine::Text>();
            spawn.energyIcon = engine::GameObject::Create("Energy", &root.transform())
                                   .AddComponent<engine::Image>();
            spawn.energyDefaultColor = kAffordable;
            spawn.energyInvalidColor = kTooDear;
        });
    }

    // Adds the sidebar and the build-info panel to the fixture's level while it is loading, so
    // they are wired before the first test step. The build-info panel gets no animation here; a
    // test that needs one adds it.
    void LoadWithSidebar(int currency) {
        LoadLevel(currency, [this] {
            // Away from the mouse (at 0, 0), which would otherwise be over it.
            engine::GameObject& object = engine::GameObject::Create("Sidebar");
            object.transform().set_position({1800, 900, 0});
            object.AddComponent<BuildSidebar>().towerSpawnButton = *button;
            sidebar = &object;
            engine::GameObject& infoObject = engine::GameObject::Create("BuildInfo");
            infoObject.AddComponent<engine::Canvas>();
            buildInfo = &infoObject.AddComponent<BuildInfoUI>();
            ui->buildInfoUI = *buildInfo;
        });
    }

    // The sidebar's children follow the order of the tower library, so index 0 is the Arrow and 1
    // the Cannon. The index has to be below the child count, because the result is dereferenced
    // unchecked.
    TowerSpawnButton& SpawnButton(int index) {
        return *sidebar->transform().GetChild(index).gameObject().GetComponent<TowerSpawnButton>();
    }

    engine::Prefab* button = nullptr;
    engine::GameObject* sidebar = nullptr;
    BuildInfoUI* buildInfo = nullptr;
};

TEST_F(PanelsTest, TheSidebarHasAButtonATowerPressableWhileAffordable) {
    LoadWithSidebar(100);
    ASSERT_EQ(sidebar->transform().childCount(), 2);
    EXPECT_EQ(SpawnButton(0).tower(), LibraryTower(0));
    EXPECT_EQ(SpawnButton(0).buttonText->text(), "30");
    EXPECT_EQ(SpawnButton(1).buttonText->text(), "120");
    EXPECT_TRUE(SpawnButton(0).buyButton->interactable());
    EXPECT_FALSE(SpawnButton(1).buyButton->interactable());
    EXPECT_EQ(SpawnButton(1).energyIcon->color, kTooDear);
    // 100 + 20 is exactly the Cannon's price, so having just enough counts as affordable. No frame
    // passes before the checks: the button has to react to the currency change itself.
    level->currency().AddCurrency(20);
    EXPECT_TRUE(SpawnButton(1).buyButton->interactable());
    EXPECT_EQ(SpawnButton(1).energyIcon->color, kAffordable);
}

TEST_F(PanelsTest, ATapStartsAPlacementGivingUpTheOneInProgress) {
    LoadWithSidebar(200);
    SpawnButton(0).OnClick();
    EXPECT_EQ(ui->state(), State::Building);
    // With no animation set the panel goes straight to Shown; with one it would pass through
    // Showing first.
    EXPECT_EQ(buildInfo->state(), BuildInfoUI::AnimationState::Shown);
    SpawnButton(1).OnClick();
    ASSERT_NE(ui->currentGhost(), nullptr);
    // The ghost now belongs to the Cannon, so the second tap replaced the Arrow's placement
    // instead of being refused.
    EXPECT_EQ(ui->currentGhost()->controller(), LibraryTower(1));
    EXPECT_EQ(ui->state(), State::Building);
}

TEST_F(PanelsTest, ADragOffAButtonStartsADraggedPlacementOnlyFromNormal) {
    LoadWithSidebar(200);
    engine::PointerEventData outside;
    outside.position = {500, 500};
    engine::PointerEventData inside;
    // The sidebar's own position, which counts as still over the button, so this drag starts
    // nothing; 500, 500 is well clear of it.
    inside.position = {1800, 900};
    SpawnButton(0).OnDrag(inside);
    EXPECT_EQ(ui->state(), State::Normal);
    SpawnButton(0).OnDrag(outside);
    EXPECT_EQ(ui->state(), State::BuildingWithDrag);
    TowerPlacementGhost* ghost = ui->currentGhost();
    SpawnButton(1).OnDrag(outside);  // dragging on changes nothing
    // The same ghost object, not just one for the same tower: a drag off the second button while
    // one is being dragged neither cancels nor replaces it.
    EXPECT_EQ(ui->currentGhost(), ghost);
}

TEST_F(PanelsTest, PausedOrOverTheSidebarStartsNothing) {
    LoadWithSidebar(200);
    engine::PointerEventData outside;
    outside.position = {500, 500};
    for (const State stopped : {State::Paused, State::GameOver}) {
        SCOPED_TRACE(std::string(ToString(stopped)));
        // The state is put in place directly, as the second round could not leave or enter states
        // freely through the checked path once the level is over.
        ui->set_state(stopped);
        SpawnButton(0).OnClick();
        SpawnButton(0).OnDrag(outside);
        EXPECT_EQ(ui->state(), stopped);
        EXPECT_EQ(ui->currentGhost(), nullptr);
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(PanelsTest, TheBuildInfoPanelSnapsToShownWhenShownWhileHiding) {
    LoadWithSidebar(200);
    auto& anim = buildInfo->gameObject().AddComponent<engine::Animation>();
    buildInfo->anim = anim;
    buildInfo->Show(LibraryTower(0));
    EXPECT_EQ(buildInfo->state(), BuildInfoUI::AnimationState::Showing);
    // The test reports the end of the clip itself, which moves the panel from Showing to Shown, so
    // that Hide starts from a fully shown panel.
    buildInfo->ShowEnd();
    buildInfo->Hide();
    EXPECT_EQ(buildInfo->state(), BuildInfoUI::AnimationState::Hiding);
    buildInfo->Show(LibraryTower(0));
    EXPECT_EQ(buildInfo->state(), BuildInfoUI::AnimationState::Shown);
    // The second "Show" is played although the state jumped to Shown without passing through
    // Showing.
    EXPECT_THAT(anim.played, testing::ElementsAre("Show", "Hide", "Show"));
    buildInfo->Hide();
    buildInfo->HideEnd();
    buildInfo->Hide();  // hidden already: nothing plays
    // Show, Hide, Show and the Hide that HideEnd completed make four; the last Hide adds none.
    EXPECT_EQ(anim.played.size(), 4u);
}

TEST_F(PanelsTest, AtTheTopLevelThePanelShowsNoUpgradeAndKeepsItsDescription) {
    LoadWithSidebar(200);
    Tower* arrow = Build(0, {1, 1});
    ASSERT_NE(arrow, nullptr);
    ui->SelectTower(*arrow);
    EXPECT_TRUE(towerUI->upgradeButton->gameObject().activeSelf());
    EXPECT_EQ(towerUI->upgradeDescription->text(), "SHARPER ARROW");
    EXPECT_EQ(towerUI->towerInfoDisplay->level->text(), "1");
    EXPECT_EQ(towerUI->towerInfoDisplay->sellPrice->text(), "30");
    ui->UpgradeSelectedTower();
    // A marker text: selecting the tower again refills the panel, and any write to the description
    // would replace it.
    towerUI->upgradeDescription->set_text("before");
    ui->SelectTower(*arrow);
    EXPECT_FALSE(towerUI->upgradeButton->gameObject().activeSelf());
    EXPECT_EQ(towerUI->upgradeDescription->text(), "before");
    EXPECT_EQ(towerUI->towerInfoDisplay->level->text(), "2");
    // The sell price grew from 30 to 50, which is the Arrow's 30 plus the 20 given after it in the
    // library entry.
    EXPECT_EQ(towerUI->towerInfoDisplay->sellPrice->text(), "50");
}

TEST_F(PanelsTest, ThePanelFollowsItsTowerOnTheScreen) {
    LoadWithSidebar(200);
    auto& rect = towerUI->gameObject().AddComponent<engine::RectTransform>();
    towerUI->panelRectTransform = rect;
    Tower* arrow = Build(0, {3, 0});
    ui->SelectTower(*arrow);
    // The panel is moved by the frame update, so one frame has to run before its position is
    // compared with the tower's point on the screen.
    Frames(1);
    const engine::Vector2 at = ScreenPointOf(arrow->position());
    EXPECT_NEAR(rect.transform().position().x, at.x, 0.01f);
    EXPECT_NEAR(rect.transform().position().y, at.y, 0.01f);
    ui->GameOver();
    // Ending the level hides the panel of a tower that was still selected.
    EXPECT_FALSE(towerUI->GetComponent<engine::Canvas>()->enabled());
}

TEST_F(PanelsTest, TheInterfaceRefusesAPointerOfAnotherKind) {
    LoadWithSidebar(200);
    Core::Input::PointerInfo plain;
    // A placement is started first so that there is a ghost to move and the refusal concerns the
    // pointer's type alone.
    ui->SetToBuildMode(LibraryTower(0));
    const auto error =
        testsupport::Thrown<engine::ArgumentException>([&] { ui->TryMoveGhost(plain, false); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->paramName(), "pointerInfo");
    EXPECT_STREQ(error->what(), "Passed pointerInfo is not a TouchInfo or MouseCursorInfo");
}

}  // namespace
