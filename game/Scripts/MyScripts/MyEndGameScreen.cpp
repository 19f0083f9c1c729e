/*
 * Closes a mission by reacting to the level manager's two outcome events. Start hides the screen
 * and subscribes; Victory and Defeat then share OpenEndGameScreen for the rating and title before
 * adding their own sound, colour and buttons. Defeat can lead on to a chain of questions in one
 * model window: the ad offer, then the reward. The navigation methods drop the subscriptions
 * before they ask for a scene.
 */
#include "Scripts/MyScripts/MyEndGameScreen.h"

#include "Scripts/Core/Economy/SaturatingMath.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "_Vantrel/Scripts/GameManager.h"
#include "_Vantrel/Scripts/Services/AdDisplayer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Analytics.h"

#include <algorithm>
#include <cctype>

namespace {

using TowerDefense::Game::GameManager;

std::string ToUpper(std::string text) {
    // The lambda takes unsigned char because std::toupper has undefined behaviour for negative
    // values other than EOF, and a plain char may be negative. The text is a by-value copy, so the
    // caller's string keeps its case.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string ActiveSceneName() {
    return engine::SceneManager::GetActiveScene().name();
}

// Start, Complete and Fail are all filed under the active scene's name, so this has to run while
// the mission's scene is still the active one.
void SendProgression(engine::ProgressionStatus status) {
    engine::Analytics::NewProgressionEvent(status, ActiveSceneName(), "", "");
}

}  // namespace

void MyEndGameScreen::Start() {
    // Must come before the subscriptions below, which are skipped while m_LevelManager is empty.
    LazyLoad();
    endGameCanvas->set_enabled(false);
    if (nextLevelButton) {
        nextLevelButton->set_enabled(false);
        nextLevelButton->gameObject().SetActive(false);
    }
    if (m_LevelManager) {
        // The handlers capture a raw this, so the subscriptions must not outlive the screen.
        // Keeping them in members lets SafelyUnsubscribe end them from OnDestroy.
        m_Victory = m_LevelManager->levelCompleted.Subscribe([this] { Victory(); });
        m_Defeat = m_LevelManager->levelFailed.Subscribe([this] { Defeat(); });
    }
    if (auto* hub = _Vantrel::GameManager::Instance())
        hub->StartGame();
    SendProgression(engine::ProgressionStatus::Start);
}

// Can be called repeatedly: a manager already found is kept, and instance() is asked for only once
// instanceExists() has confirmed there is one.
void MyEndGameScreen::LazyLoad() {
    if (!m_LevelManager && LevelManagerNew::instanceExists())
        m_LevelManager = LevelManagerNew::instance();
}

// Runs before a scene change and again from OnDestroy, so it has to work when both subscriptions
// are already reset.
void MyEndGameScreen::SafelyUnsubscribe() {
    LazyLoad();
    m_Victory.Reset();
    m_Defeat.Reset();
}

int MyEndGameScreen::CalculateFinalScore() const {
    // The set holds the stars not yet collected: with one left the score is 3 - 1 = 2, with none
    // left it is 3. The cast keeps the subtraction signed, so five stars left give -2 and not a
    // huge unsigned number.
    return 3 - static_cast<int>(StarSet->Items.size());
}

void MyEndGameScreen::OpenEndGameScreen(const std::string& endResultText) {
    GameManager* save = GameManager::instance();
    // Stays null without save data; the title then comes from the scene's name and no result is
    // recorded.
    const Core::Game::LevelItem* level = save ? save->GetLevelForCurrentScene() : nullptr;
    endGameCanvas->set_enabled(true);
    OnEndGameScreenOpen.Invoke();
    const int stars = CalculateFinalScore();
    scorePanel->SetStars(stars);
    if (level) {
        // The pattern is scene data, so it goes through fmt::runtime and is parsed only here. With
        // "{0} COMPLETE!" and a level named Forest the title reads "FOREST COMPLETE!".
        endGameMessageText->set_text(
            fmt::format(fmt::runtime(endResultText), ToUpper(level->name)));
        // A scene with more than three stars would rate below 0: never record negative stars.
        save->CompleteLevel(level->id, std::max(stars, 0));
    } else {
        endGameMessageText->set_text(
            fmt::format(fmt::runtime(endResultText), ToUpper(ActiveSceneName())));
    }
}

void MyEndGameScreen::Victory() {
    OpenEndGameScreen(levelCompleteText);
    if (victorySound && audioSource)
        audioSource->PlayOneShot(victorySound.get());
    if (background)
        background->color = winBackgroundColor;
    GameManager* save = GameManager::instance();
    if (!nextLevelButton || !save)
        return;
    const Core::Game::LevelList* list = save->levelList.get();
    // -1 stands for a missing list, and the test below turns it into a hidden button.
    const int index = list ? list->IndexOf(save->GetLevelForCurrentScene()) : -1;
    const bool showNext = index >= 0 && index + 1 < list->Count() && CalculateFinalScore() < 3;
    // The canvas and its object are switched together, undoing or keeping what Start did to both.
    nextLevelButton->set_enabled(showNext);
    nextLevelButton->gameObject().SetActive(showNext);
    SendProgression(engine::ProgressionStatus::Complete);
}

void MyEndGameScreen::Defeat() {
    OpenEndGameScreen(levelFailedText);
    if (nextLevelButton) {
        nextLevelButton->set_enabled(false);
        nextLevelButton->gameObject().SetActive(false);
    }
    if (defeatSound && audioSource)
        audioSource->PlayOneShot(defeatSound.get());
    if (background)
        background->color = loseBackgroundColor;
    // The offer comes after the screen is open, and only when an ad can be shown at this moment;
    // otherwise the defeat screen stands alone.
    if (auto* ads = _Vantrel::AdDisplayer::Instance(); ads && ads->CanShowRewardedAd())
        OfferRewardedAd();
    SendProgression(engine::ProgressionStatus::Fail);
}

// Shows the one shared window and fills it with a question. Nothing here closes it again, so each
// pair of callbacks passed in hides the window itself.
void MyEndGameScreen::AskInWindow(const std::string& body, const std::string& accept,
                                  const std::string& decline, std::function<void()> onAccept,
                                  std::function<void()> onDecline) {
    modelWindow->Show();
    Core::UI::AskInModelWindow(*modelWindow, body, accept, decline, std::move(onAccept),
                               std::move(onDecline));
}

void MyEndGameScreen::OfferRewardedAd() {
    // The callbacks hold a Ref and not a raw this, because they run after this method has returned
    // and the ad's one must be able to test whether the screen still exists.
    const engine::Ref<MyEndGameScreen> self(*this);
    AskInWindow(
        "Do you want to earn Extra Coins And Unlock new characters? Watch Reward Ad Now!", "Yes",
        "No",
        [self] {
            // Hidden before the ad starts; ShowReward opens the same window again with its own
            // text and buttons.
            self->modelWindow->Hide();
            auto* ads = _Vantrel::AdDisplayer::Instance();
            if (!ads)
                return;
            // The ad completes in a later frame: a screen gone by then pays nothing.
            ads->adManager->ShowRewarded([self] {
                if (self)
                    self->ShowReward();
            });
        },
        [self] { self->modelWindow->Hide(); });
}

void MyEndGameScreen::ShowReward() {
    // Drawn once, before the window opens, and captured by value, so the amount announced is the
    // amount paid.
    const int reward = engine::Random::Range(100, 1000);
    const engine::Ref<MyEndGameScreen> self(*this);
    AskInWindow(
        fmt::format("You Have Been Rewarded With {} Coins.", reward), "Collect", "Back",
        [self, reward] {
            self->modelWindow->Hide();
            // Coins are added only on Collect; Back closes the window without paying. The
            // saturating sum keeps a very large balance from overflowing.
            if (auto* save = GameManager::instance())
                save->set_coinsCurrency(
                    Core::Economy::SaturatingAdd(save->coinsCurrency(), reward));
        },
        [self] { self->modelWindow->Hide(); });
}

void MyEndGameScreen::GoToMainMenu() {
    // Unsubscribing first means that a level event raised while the scene changes can't open the
    // end screen again.
    SafelyUnsubscribe();
    engine::SceneManager::LoadScene(menuSceneName);
    if (auto* hub = _Vantrel::GameManager::Instance())
        hub->GameOver();
}

void MyEndGameScreen::RestartLevel() {
    SafelyUnsubscribe();
    engine::SceneManager::LoadScene(ActiveSceneName());
    if (auto* hub = _Vantrel::GameManager::Instance())
        hub->GameOver();
}

void MyEndGameScreen::GoToNextLevel() {
    SafelyUnsubscribe();
    GameManager* save = GameManager::instance();
    if (!save || !save->levelList)
        return;
    const Core::Game::LevelList& list = *save->levelList;
    const int index = list.IndexOf(save->GetLevelForCurrentScene());
    // Needs a successor in the list: of five levels, index 3 loads entry 4, while index 4 or an
    // unlisted level loads nothing.
    if (index >= 0 && index + 1 < list.Count())
        engine::SceneManager::LoadScene(list[index + 1].sceneName);
}
