/*
 * Tests a reward panel by stepping its timed show frame by frame and noting what the player would
 * hear and see. SetUp builds a menu scene with a sound service and the panel, then subscribes to
 * audio plays, so that `heard` pairs a clip's name with the panel's state at that moment. A test
 * starts the show with Reward, advances it with Frames or RunUntilIdle, and compares the record
 * with the active objects. The fixture's pointers are filled while the scene is built, so they can
 * be used once SetUp is done.
 */
#include "_Vantrel/Scripts/Runner/RewardUIController.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Audio.h"
#include "game/support/MenuFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
using _Vantrel::RewardUIController;
using _Vantrel::SoundManager;
using engine::GameObject;
using testing::ElementsAre;

class RewardPanelTest : public gametests::MenuFixture {
protected:
    void SetUp() override {
        auto* tick = &engine.CreateAsset<engine::AudioClip>("tick", 0.1f);
        auto* rewarded = &engine.CreateAsset<engine::AudioClip>("rewarded", 1.0f);
        LoadMenu([&] {
            auto& soundObject = GameObject::Create("SoundManager");
            auto& sound = soundObject.AddComponent<SoundManager>();
            sound.sfxSource = GameObject::Create("Effects", &soundObject.transform())
                                  .AddComponent<engine::AudioSource>();
            sound.tick.clip = tick;
            sound.rewarded.clip = rewarded;

            GameObject& root = GameObject::Create("RewardPanel");
            panel = &root.AddComponent<RewardUIController>();
            panel->animatedGiftBox = GameObject::Create("GiftBox", &root.transform());
            panel->congratsText = GameObject::Create("Congrats", &root.transform());
            panel->sunburst = GameObject::Create("Sunburst", &root.transform());
            GameObject& reward = GameObject::Create("Reward", &root.transform());
            animator = &reward.AddComponent<engine::Animator>();
            panel->reward = reward;
            panel->rewardText =
                GameObject::Create("RewardText", &reward.transform()).AddComponent<engine::Text>();
            panel->mainMenu = *menu;
        });
        // Starts on a page other than the start menu, so the page change made by Close can be
        // seen.
        menu->ChangePage(menu->shopSelectMenu.get());
        // The callback reads the panel while the clip starts, so an entry such as "tick at 2" also
        // proves that the text was set before the sound.
        m_Played = engine::AudioSource::played.Subscribe([this](const engine::AudioPlay& play) {
            heard.push_back(play.clip->name() + " at " + panel->rewardText->text() +
                            (panel->congratsText->activeSelf() ? " congratulated" : ""));
        });
    }

    /// Runs frames until the panel is idle again; false when it takes longer than `limit` s.
    bool RunUntilIdle(double limit) {
        // A frame runs before the check, so even an idle panel costs one frame, and a show that
        // ends on the last frame still counts.
        for (double t = 0; t < limit; t += kFrameTime) {
            Frames(1);
            if (!panel->isRewarding)
                return true;
        }
        return false;
    }

    RewardUIController* panel = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<std::string> heard;

private:
    // Declared after `heard`, so it is destroyed before the vector that its callback fills.
    engine::Subscription m_Played;
};

TEST_F(RewardPanelTest, CountsUpWithATickEachThenCongratulates) {
    panel->Reward(3);
    EXPECT_TRUE(panel->isRewarding);
    EXPECT_TRUE(panel->animatedGiftBox->activeSelf());
    EXPECT_FALSE(panel->reward->activeSelf());
    EXPECT_FALSE(panel->congratsText->activeSelf());

    // The gift box shakes and grows for a little over 2 s before anything counts.
    Frames(60);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(panel->animatedGiftBox->activeSelf());

    ASSERT_TRUE(RunUntilIdle(4.5));
    // "rewarded at 3" lacks the " congratulated" suffix: the sound starts while the congratulation
    // text is still hidden.
    EXPECT_THAT(heard, ElementsAre("tick at 1", "tick at 2", "tick at 3", "rewarded at 3"));
    EXPECT_FALSE(panel->animatedGiftBox->activeSelf());
    EXPECT_TRUE(panel->reward->activeSelf());
    EXPECT_TRUE(panel->congratsText->activeSelf());
    EXPECT_TRUE(panel->sunburst->activeSelf());
    EXPECT_THAT(animator->triggers, ElementsAre("Reward"));
    EXPECT_EQ(panel->rewardText->text(), "3");
}

TEST_F(RewardPanelTest, RefusesASecondRewardAndClosingUntilTheShowIsOver) {
    panel->Reward(2);
    Frames(10);
    // Asked for in mid-show. The final text "2" shows that this request is dropped, neither queued
    // nor added.
    panel->Reward(50);
    panel->Close();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(CurrentPage(), "ShopMenu");

    ASSERT_TRUE(RunUntilIdle(6));
    EXPECT_EQ(panel->rewardText->text(), "2");
    panel->Close();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(CurrentPage(), "StartMenu");
}

}  // namespace
