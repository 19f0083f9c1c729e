#pragma once
// The screen that closes a mission: it rates the level by the stars collected, hands the
// rating to the score panel, titles the level, records the result, and offers the way on.
// After a defeat it offers a rewarded ad that pays a random coin bonus.

#include "Scripts/Core/UI/SimpleMainMenuPage.h"
#include "Scripts/MyScripts/LevelManagerNew.h"
#include "Scripts/RuntimeCollection/Collectibles.h"
#include "Scripts/TowerDefense/UI/ScorePanel.h"

#include "engine/core/Event.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphics.h"

#include <string>

class MyEndGameScreen : public engine::Component {
public:
    engine::Ref<StarsRuntimeSet> StarSet;
    engine::Ref<engine::AudioClip> victorySound;
    engine::Ref<engine::AudioClip> defeatSound;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Canvas> endGameCanvas;
    engine::Ref<engine::Text> endGameMessageText;
    engine::Ref<TowerDefense::UI::ScorePanel> scorePanel;
    std::string menuSceneName = "MainMenu";
    std::string levelCompleteText = "{0} COMPLETE!";
    std::string levelFailedText = "{0} FAILED!";
    engine::Ref<engine::Image> background;
    engine::Color winBackgroundColor;
    engine::Color loseBackgroundColor;
    engine::Ref<engine::Canvas> nextLevelButton;
    engine::EventList<> OnEndGameScreenOpen;
    engine::Ref<Core::UI::ShowModelWindow> modelWindow;

    void Start() override;
    void OnDestroy() override { SafelyUnsubscribe(); }

    // Bound to the screen's buttons.
    void GoToMainMenu();
    void RestartLevel();
    void GoToNextLevel();

protected:
    void OpenEndGameScreen(const std::string& endResultText);
    void Victory();
    void Defeat();
    /// 3 minus the stars still in the scene.
    int CalculateFinalScore() const;
    void LazyLoad();
    void SafelyUnsubscribe();

private:
    void OfferRewardedAd();
    void ShowReward();
    void AskInWindow(const std::string& body, const std::string& accept, const std::string& decline,
                     std::function<void()> onAccept, std::function<void()> onDecline);

    engine::Ref<LevelManagerNew> m_LevelManager;
    engine::Subscription m_Victory;
    engine::Subscription m_Defeat;
};
