// The runner's flight as the game ships it: the scene holds what a run needs, flies the chosen
// craft, and the crafts on the carousel stay on show.

#include "GameSceneTest.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Runner/CharacterScroller.h"
#include "_Vantrel/Scripts/Runner/PlayerController.h"
#include "_Vantrel/Scripts/Runner/RoadManager.h"
#include "_Vantrel/Scripts/Runner/ScoreManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <string>

namespace {
using _Vantrel::GameManager;
using _Vantrel::GameState;
using _Vantrel::PlayerController;
using engine::GameObject;

class RunnerSceneTest : public scenetests::GameSceneTest {
protected:
    void LoadRunner() {
        engine.LoadScene("Splash");
        ASSERT_TRUE(RunUntilScene("MainMenu"));
        engine.LoadScene("Runner");
        ASSERT_TRUE(RunUntilScene("Runner"));
        Frames(2);
    }
};

TEST_F(RunnerSceneTest, HoldsWhatARunNeedsAndWaitsForFly) {
    LoadRunner();
    GameManager* hub = GameManager::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->gameObject().scene(), &engine.keptScene());
    EXPECT_EQ(hub->gameState(), GameState::Prepare);
    ASSERT_TRUE(hub->playerController);
    EXPECT_EQ(hub->playerController->gameObject().name(), "Swift");
    ASSERT_NE(_Vantrel::RoadManager::Instance(), nullptr);
    EXPECT_EQ(_Vantrel::RoadManager::Instance()->transform().childCount(), 12);
    EXPECT_NE(GameObject::Find("RoadManager"), nullptr) << "the camera looks it up by name";
    EXPECT_NE(GameObject::FindWithTag("ParticleSystem"), nullptr);
    EXPECT_NE(GameObject::FindWithTag("ItemSpeedUp"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    Frames(30);
    EXPECT_EQ(hub->playerController->transform().position().z, 0) << "still until Fly";
    Click("Fly");
    Frames(31);
    EXPECT_EQ(hub->gameState(), GameState::Playing);
    EXPECT_GT(hub->playerController->transform().position().z, 2.5f);
    EXPECT_EQ(_Vantrel::ScoreManager::Instance()->Score(), 0) << "five points every five units";
}

TEST_F(RunnerSceneTest, FliesTheChosenCraftKeptInsideTheList) {
    engine::PlayerPrefs::SetInt("QORVA_CURRENT_CHARACTER", 7);
    LoadRunner();
    EXPECT_EQ(GameManager::Instance()->playerController->gameObject().name(), "Heron");
}

TEST_F(RunnerSceneTest, CraftsOnTheCarouselStayOnShowWhilePlayGoesOn) {
    engine.LoadScene("Splash");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    // A hub left Playing, as when a run is left for the menu.
    GameManager::Instance()->StartGame();
    engine.LoadScene("RunnerSelect");
    ASSERT_TRUE(RunUntilScene("RunnerSelect"));
    Frames(2);
    ASSERT_EQ(GameManager::Instance()->gameState(), GameState::Playing);
    auto& carousel = *_Vantrel::CharacterScroller::Instance();
    ASSERT_EQ(carousel.listCharacter.size(), 3u);
    const engine::Vector3 before = carousel.listCharacter[0]->transform().position();
    Frames(30);
    EXPECT_EQ(carousel.listCharacter[0]->transform().position(), before);
    for (const auto& character : carousel.listCharacter)
        EXPECT_FALSE(character->GetComponent<PlayerController>()->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
