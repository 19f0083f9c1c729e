// The interface controller's states: every change raised with the old and new state, game time
// stopped while paused or over, a ghost placement cancelled on the way there, and values
// outside the five refused.

#include "Scripts/TowerDefense/UI/HUD/GameUI.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "support/Throws.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::Thrown;
using TowerDefense::UI::HUD::GameUI;
using State = GameUI::State;

// Listens to stateChanged from the start, writing each change as a line such as "Normal->Paused",
// while the tests drive one GameUI and compare those lines with state() and the global time scale.
// SetState is the checked way in, and Pause, Unpause and GameOver are tried beside it. set_state
// is used where a test has to put a state in place or get out of GameOver. Tests that look only at
// later changes clear the recorder first.
class GameUIStateTest : public testsupport::EngineTest {
protected:
    GameUIStateTest() {
        LoadScene("Level",
                  [this] { ui = &engine::GameObject::Create("GameUI").AddComponent<GameUI>(); });
        changed = ui->stateChanged.Subscribe([this](State from, State to) {
            recorder(std::string(ToString(from)) + "->" + std::string(ToString(to)));
        });
    }

    GameUI* ui = nullptr;
    testsupport::Recorder recorder;
    // Declared after the recorder, so it is destroyed before it: the handler writes into the
    // recorder.
    engine::Subscription changed;
};

TEST_F(GameUIStateTest, StartsNormalAndRaisesEveryChange) {
    EXPECT_EQ(ui->state(), State::Normal);
    ui->SetState(State::Normal);
    EXPECT_THAT(recorder.calls, IsEmpty());
    ui->Pause();
    ui->Unpause();
    ui->GameOver();
    EXPECT_THAT(recorder.calls,
                ElementsAre("Normal->Paused", "Paused->Normal", "Normal->GameOver"));
}

TEST_F(GameUIStateTest, PausedAndGameOverStopTimeAndLeavingThemRestartsIt) {
    struct Case {
        State to;
        float timeScale;
    };
    // Each case starts from the state the one before it left, so the order matters: the 1 after
    // each Paused shows time restarted from 0, once into Normal and once into a build state.
    // GameOver has to come last, as no other state is accepted after it.
    for (const Case c : {Case{State::Paused, 0}, Case{State::Normal, 1}, Case{State::Paused, 0},
                         Case{State::BuildingWithDrag, 1}, Case{State::GameOver, 0}}) {
        SCOPED_TRACE(std::string(ToString(c.to)));
        ui->SetState(c.to);
        EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
    }
}

TEST_F(GameUIStateTest, OnceTheLevelIsOverNoOtherStateIsTaken) {
    ui->GameOver();
    recorder.clear();
    for (const State other :
         {State::Normal, State::Building, State::Paused, State::BuildingWithDrag}) {
        SCOPED_TRACE(std::string(ToString(other)));
        const auto error = Thrown<engine::InvalidOperationException>([&] { ui->SetState(other); });
        ASSERT_TRUE(error);
        EXPECT_STREQ(error->what(),
                     "The level is over: only leaving the scene changes the interface's state");
        EXPECT_EQ(ui->state(), State::GameOver);
        EXPECT_EQ(engine::Time::timeScale(), 0);
    }
    // Ending a level that is already over is the same state again, so it neither throws nor raises
    // a change.
    ui->GameOver();
    EXPECT_THAT(recorder.calls, IsEmpty());
}

TEST_F(GameUIStateTest, TheSameStateAgainLeavesTimeAlone) {
    ui->Pause();
    // A value that neither state sets: had Paused been applied a second time, the scale would be
    // back at 0.
    engine::Time::set_timeScale(0.5f);
    ui->SetState(State::Paused);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(GameUIStateTest, PausingOrEndingFromEitherBuildStateCancelsThePlacementFirst) {
    for (const State build : {State::Building, State::BuildingWithDrag}) {
        for (const State to : {State::Paused, State::GameOver}) {
            SCOPED_TRACE(std::string(ToString(build)) + " to " + std::string(ToString(to)));
            ui->set_state(build);
            recorder.clear();
            ui->SetState(to);
            const std::string from(ToString(build));
            // The cancelled placement raises its own change to Normal, yet the second change still
            // names the build state as the old one: "Building->Normal", then "Building->Paused",
            // not "Normal->Paused".
            EXPECT_THAT(recorder.calls,
                        ElementsAre(from + "->Normal", from + "->" + std::string(ToString(to))));
            EXPECT_EQ(ui->state(), to);
            // SetState would throw here after GameOver, so the next round is prepared through
            // set_state.
            ui->set_state(State::Normal);
        }
    }
}

TEST_F(GameUIStateTest, AValueOutsideTheFiveIsRefusedBeforeAnythingChanges) {
    ui->Pause();
    recorder.clear();
    const auto error = Thrown<engine::ArgumentOutOfRangeException>(
        [this] { ui->SetState(static_cast<State>(5)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->paramName(), "newState");
    EXPECT_EQ(ui->state(), State::Paused);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_THAT(recorder.calls, IsEmpty());
}

TEST_F(GameUIStateTest, GoingAwayLeavesTimeRunning) {
    ui->Pause();
    // The object is gone at once, so ui must not be used below; only static members are asked.
    engine::DestroyImmediate(ui->gameObject());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(GameUI::instanceExists());
}

}  // namespace
