/*
 * Waits for the level manager to report victory or defeat, then opens the end screen and rates the
 * result. Start hides the screen and subscribes; either event runs OpenEndGameScreen, which scores
 * the home bases, fills the panel and title, saves the result and last moves the in-level
 * interface to game over. Victory and Defeat then add their sound, background and next-level
 * button. The button handlers drop the subscriptions before they load another scene.
 */
#include "Scripts/TowerDefense/UI/EndGameScreen.h"

#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/Level/PlayerHomeBase.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"

#include "engine/core/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace TowerDefense::UI {
namespace {

using Game::GameManager;
using HUD::GameUI;

// The character is taken as unsigned because toupper is undefined for negative values other than
// EOF, which a plain char may hold.
std::string ToUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string ActiveSceneName() {
    return engine::SceneManager::GetActiveScene().name();
}

}  // namespace

int EndGameScreen::CalculateScore(float remainingHealth, float maxHealth) {
    const float ratio = remainingHealth / maxHealth;
    // No base (0 of 0) gives no number, and no number earns nothing.
    if (std::isnan(ratio) || ratio <= 0)
        return 0;
    // The upper bound is strict and the lower one inclusive: 95 of 100 earns 3, exactly 90 earns
    // 2, 50 earns 2 and 49 earns 1.
    if (ratio > 0.9f)
        return 3;
    return ratio >= 0.5f ? 2 : 1;
}

void EndGameScreen::Start() {
    LazyLoad();
    // The canvas is used unchecked here and when the screen opens, so it must be assigned in the
    // scene.
    endGameCanvas->set_enabled(false);
    ShowNextLevelButton(false);
    // With no level manager at this point nothing is subscribed, and the screen stays closed.
    if (m_LevelManager) {
        m_Victory = m_LevelManager->levelCompleted.Subscribe([this] { Victory(); });
        m_Defeat = m_LevelManager->levelFailed.Subscribe([this] { Defeat(); });
    }
}

void EndGameScreen::OnDestroy() {
    // The interface stays over; game time runs again as it goes with the scene.
    SafelyUnsubscribe();
}

void EndGameScreen::LazyLoad() {
    // Keeps the manager found first; later calls look again only while the reference is empty.
    if (!m_LevelManager && Level::LevelManager::instanceExists())
        m_LevelManager = Level::LevelManager::instance();
}

void EndGameScreen::SafelyUnsubscribe() {
    LazyLoad();
    // Once both are reset, a level ending while the scene changes can no longer open this screen.
    m_Victory.Reset();
    m_Defeat.Reset();
}

void EndGameScreen::ShowNextLevelButton(bool shown) {
    if (!nextLevelButton)
        return;
    nextLevelButton->set_enabled(shown);
    nextLevelButton->gameObject().SetActive(shown);
}

int EndGameScreen::CalculateFinalScore() {
    LazyLoad();
    if (!m_LevelManager)
        return 0;
    // The smaller of the two counts is used so that the index below stays within the list.
    const int count = std::min(m_LevelManager->numberOfHomeBases(),
                               static_cast<int>(m_LevelManager->homeBases.size()));
    if (count <= 0)
        return CalculateScore(0, 0);
    float remaining = 0;
    float max = 0;
    for (int i = 0; i < count; ++i) {
        // A base already gone from the scene kept nothing, out of nothing known.
        if (const Level::PlayerHomeBase* base = m_LevelManager->homeBases[i].get()) {
            remaining += base->configuration.currentHealth();
            max += base->configuration.maxHealth;
        }
    }
    // Health is pooled over all bases, not rated base by base: 100 of 100 and 20 of 100 make 120
    // of 200, a ratio of 0.6 and so 2 stars.
    return CalculateScore(remaining, max);
}

void EndGameScreen::OpenEndGameScreen(const std::string& endResultText) {
    GameManager* save = GameManager::instance();
    const Core::Game::LevelItem* level = save ? save->GetLevelForCurrentScene() : nullptr;
    endGameCanvas->set_enabled(true);
    const int stars = CalculateFinalScore();
    if (scorePanel) {
        // The game-over state below stops game time: the count-up must run all the same.
        scorePanel->countOnRealTime = true;
        scorePanel->SetStars(stars);
    }
    // A scene that is not in the level list is titled by its scene name.
    const std::string title = level ? level->name : ActiveSceneName();
    // The pattern is a member, known only at run time, so fmt cannot check it at compile time and
    // throws on a malformed one. "{0} COMPLETE!" with the title "Level 1" gives "LEVEL 1
    // COMPLETE!".
    if (endGameMessageText)
        endGameMessageText->set_text(fmt::format(fmt::runtime(endResultText), ToUpper(title)));
    // A non-null level also proves `save` non-null, since it was obtained through it.
    if (level)
        save->CompleteLevel(level->id, stars);
    opened.Raise(*this, stars);
    // Entering the game-over state takes away a ghost being placed and stops game time.
    if (GameUI* ui = GameUI::instance())
        ui->SetState(GameUI::State::GameOver);
}

void EndGameScreen::Victory() {
    OpenEndGameScreen(levelCompleteText);
    if (victorySound && audioSource)
        audioSource->PlayOneShot(victorySound.get());
    if (background)
        background->color = winBackgroundColor;
    GameManager* save = GameManager::instance();
    // Returning here leaves the button hidden, as Start set it.
    if (!nextLevelButton || !save)
        return;
    const Core::Game::LevelList* list = save->levelList.get();
    const int index = list ? list->IndexOf(save->GetLevelForCurrentScene()) : -1;
    // Shown only when another entry follows: in a list of 3, index 1 shows the button, while index
    // 2 and a level not found (-1) hide it.
    ShowNextLevelButton(index >= 0 && index + 1 < list->Count());
}

void EndGameScreen::Defeat() {
    OpenEndGameScreen(levelFailedText);
    ShowNextLevelButton(false);
    if (defeatSound && audioSource)
        audioSource->PlayOneShot(defeatSound.get());
    if (background)
        background->color = loseBackgroundColor;
}

void EndGameScreen::GoToMainMenu() {
    SafelyUnsubscribe();
    engine::SceneManager::LoadScene(menuSceneName);
}

void EndGameScreen::RestartLevel() {
    SafelyUnsubscribe();
    engine::SceneManager::LoadScene(ActiveSceneName());
}

void EndGameScreen::GoToNextLevel() {
    SafelyUnsubscribe();
    GameManager* save = GameManager::instance();
    if (!save || !save->levelList)
        return;
    const Core::Game::LevelList& list = *save->levelList;
    const int index = list.IndexOf(save->GetLevelForCurrentScene());
    // Repeats the bounds test from Victory, so a call on the last level loads nothing instead of
    // reading past the list.
    if (index >= 0 && index + 1 < list.Count())
        engine::SceneManager::LoadScene(list[index + 1].sceneName);
}

}  // namespace TowerDefense::UI
