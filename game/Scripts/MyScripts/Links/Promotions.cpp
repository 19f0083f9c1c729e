/*
 * Builds four invitations that differ only in their texts and the page they open. Each goes
 * through OpenPromotionWithInstructions, which brings up the popup page, puts the question there
 * and hands over one callback for each answer. The random choice calls the same four methods, and
 * mainMenu must be set before any of them runs.
 */
#include "Scripts/MyScripts/Links/Promotions.h"

#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "_Vantrel/Scripts/Services/Utilities.h"

#include "engine/core/Random.h"

using _Vantrel::Utilities;

void Promotions::ShowFacebookPagePromo() {
    // The page function is only handed over here; it runs when the player accepts.
    OpenPromotionWithInstructions(
        "Stay connected with us and never miss an update by liking our Facebook page today! ",
        "JOIN", "BACK", &Utilities::OpenFacebookPage);
}

void Promotions::ShowTwitterPagePromo() {
    OpenPromotionWithInstructions(
        "Join our Twitter community to stay in the know on the latest news, trends, and insights "
        "in our industry. ",
        "JOIN", "BACK", &Utilities::OpenTwitterPage);
}

void Promotions::ShowInstagramPage() {
    OpenPromotionWithInstructions(
        "Follow us on Instagram for stunning visuals and behind-the-scenes content you won't "
        "find anywhere else. ",
        "JOIN", "BACK", &Utilities::OpenInstagramPage);
}

void Promotions::ShowOtherGamesPromotion() {
    OpenPromotionWithInstructions(
        "Expand your gaming horizons and discover more thrilling adventures with our other games "
        "on the store - download now and let the fun continue! ",
        "GO TO STORE", "BACK", &Utilities::ShowMoreGames);
}

void Promotions::ShowRandomPromotion() {
    switch (RandomNumber()) {
        case 0:
            ShowFacebookPagePromo();
            break;
        case 1:
            ShowTwitterPagePromo();
            break;
        case 2:
            ShowInstagramPage();
            break;
        // Takes the draw of 3. A fifth promotion needs its own case and a wider range in
        // RandomNumber.
        default:
            ShowOtherGamesPromotion();
            break;
    }
}

int Promotions::RandomNumber() {
    // The upper bound is left out of the draw, so 4 gives 0, 1, 2 or 3.
    return engine::Random::Range(0, 4);
}

void Promotions::OpenPromotionWithInstructions(const std::string& bodytext,
                                               const std::string& acceptbtntext,
                                               const std::string& declinebtntext,
                                               std::function<void()> accept) {
    TowerDefense::UI::HUD::TowerDefenseMainMenu& menu = *mainMenu;
    menu.ShowModelWindowMenu();
    // The answer comes after this method has returned, so the callbacks keep a checked reference;
    // if the menu is gone by then, the return to the main page is skipped.
    const engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> ref(menu);
    auto toMainPage = [ref] {
        if (ref)
            ref->ShowMainMenuScreen();
    };
    Core::UI::AskInModelWindow(
        *menu.modelWindow, bodytext, acceptbtntext, declinebtntext,
        [accept, toMainPage] {
            accept();
            toMainPage();
        },
        toMainPage);
}
