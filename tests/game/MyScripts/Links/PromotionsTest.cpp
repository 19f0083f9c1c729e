// The outside links of the menus: another game's button, a social page's button and the
// promotion popups with their texts, their pages and the main page they return to.

#include "Scripts/MyScripts/Links/OtherGames.h"
#include "Scripts/MyScripts/Links/Promotions.h"
#include "Scripts/MyScripts/Links/SocialNetworksButton.h"
#include "_Vantrel/Scripts/Services/AppInfo.h"

#include "engine/platform/Platform.h"
#include "game/support/MenuFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {
using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks that link buttons and promotion popups open the right addresses and that the popups
// return to the main page. Both fixtures subscribe to `urlOpened` and collect the addresses in
// `opened`, which the tests compare after a click. `LinkButtonsTest` leaves each test to build a
// small scene of its own, while `PromotionsTest` loads a whole menu and fills in the app data from
// which the pages come. The four promotions run through the same accept and decline tests as
// parameters, and a last test samples the random choice.
class LinkButtonsTest : public testsupport::EngineTest {
protected:
    LinkButtonsTest() {
        listening = engine::Application::urlOpened.Subscribe(
            [this](const std::string& url) { opened.push_back(url); });
    }
    // Declared before `listening`, since members are destroyed in reverse order: the subscription
    // goes first, and the vector its callback writes to outlives it.
    std::vector<std::string> opened;
    engine::Subscription listening;
};

TEST_F(LinkButtonsTest, AnotherGamesButtonShowsItsNameAndPictureAndOpensItsAndroidPage) {
    engine::Sprite& picture = engine.CreateAsset<engine::Sprite>("Runner");
    OtherGames* game = nullptr;
    engine::Text* label = nullptr;
    LoadScene("Menu", [&] {
        GameObject& object = GameObject::Create("OtherGame");
        object.AddComponent<engine::Image>();
        // The label sits two levels below the button, so a search of direct children alone would
        // miss it.
        GameObject& inner = GameObject::Create("Inner", &object.transform());
        label = &GameObject::Create("Label", &inner.transform()).AddComponent<engine::Text>();
        game = &object.AddComponent<OtherGames>();
        game->GameName = "Runner";
        game->GameUrlAndroid = "https://play.example/runner";
        game->GameUrlIOS = "https://apps.example/runner";
        game->GameSprite = picture;
    });
    EXPECT_EQ(label->text(), "Runner");
    EXPECT_EQ(game->GetComponent<engine::Image>()->sprite.get(), &picture);
    // The platform is set to iPhone before the click and the Android address is still expected, so
    // choosing the address by platform would fail here.
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    game->OpenGameUrl();
    EXPECT_THAT(opened, ElementsAre("https://play.example/runner"));
}

TEST_F(LinkButtonsTest, ASocialButtonShowsItsPictureAndOpensItsPage) {
    engine::Sprite& picture = engine.CreateAsset<engine::Sprite>("YouTube");
    SocialNetworksButton* button = nullptr;
    LoadScene("Menu", [&] {
        GameObject& object = GameObject::Create("YouTube");
        object.AddComponent<engine::Image>();
        button = &object.AddComponent<SocialNetworksButton>();
        button->LinkOfTheSocialMedia = "https://youtube.example/den";
        button->SpriteOFSocialNetwork = picture;
    });
    // Compares addresses, so the image must refer to this very asset and not to an equal one.
    EXPECT_EQ(button->GetComponent<engine::Image>()->sprite.get(), &picture);
    button->OnClickOpenSocialNetwork();
    EXPECT_THAT(opened, ElementsAre("https://youtube.example/den"));
}

TEST_F(LinkButtonsTest, ButtonsWithoutLabelOrPictureStillWork) {
    OtherGames* game = nullptr;
    LoadScene("Menu", [&] {
        game = &GameObject::Create("Bare").AddComponent<OtherGames>();
        // This one is never clicked: it only has to get through the scene load without an image
        // and without logging an error.
        GameObject::Create("BareSocial").AddComponent<SocialNetworksButton>();
    });
    game->OpenGameUrl();
    // Only the number of openings is checked, because no address was given to this button.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

class PromotionsTest : public gametests::MenuFixture {
protected:
    // The scene has to exist before the pages are shown, and the listener comes last, so `opened`
    // holds only what is opened from the test body onwards.
    PromotionsTest() {
        LoadMenu([this] {
            auto& info = GameObject::Create("AppInfo").AddComponent<_Vantrel::AppInfo>();
            info.FACEBOOK_ID = "den";
            info.TWITTER_NAME = "den";
            info.INSTAGRAM_PAGE_LINK = "https://instagram.example/den";
            info.PLAYSTORE_HOMEPAGE = "https://play.example/maker";
            promotions = &GameObject::Create("Promotions").AddComponent<Promotions>();
            promotions->mainMenu = menu;
        });
        menu->ShowMainMenuScreen();
        menu->ShowMessagesMenu();
        listening = engine::Application::urlOpened.Subscribe(
            [this](const std::string& url) { opened.push_back(url); });
    }
    Promotions* promotions = nullptr;
    std::vector<std::string> opened;
    engine::Subscription listening;
};

// One promotion and what it should lead to. `show` is filled with a pointer to a member function,
// which `std::function` calls on the `Promotions` object passed as its argument. `popup` is the
// text followed by the accept and decline labels, joined by " | ".
struct Promo {
    const char* name;
    std::function<void(Promotions&)> show;
    const char* popup;
    const char* page;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter, so it
// must stay in the same namespace as `Promo`.
void PrintTo(const Promo& c, std::ostream* os) {
    *os << c.name;
}

class PromotionTest : public PromotionsTest, public testing::WithParamInterface<Promo> {};

TEST_P(PromotionTest, AcceptingOpensItsPageOnceThenTheMainPageWithTheButtonsClear) {
    GetParam().show(*promotions);
    // The popup page is confirmed first, so arriving at "MainMenuPage" below is a real change of
    // page.
    EXPECT_EQ(CurrentPage(), "ModelWindow");
    EXPECT_EQ(Popup(), GetParam().popup);
    Accept();
    // The second press must find no handler left. If the first had not cleared them, `opened`
    // would hold the page twice and `ElementsAre` with its single element would fail.
    Accept();
    EXPECT_THAT(opened, ElementsAre(GetParam().page));
    EXPECT_EQ(CurrentPage(), "MainMenuPage");
    EXPECT_EQ(Handlers(), 0);
}

TEST_P(PromotionTest, DecliningOpensNothingAndGoesToTheMainPage) {
    GetParam().show(*promotions);
    Decline();
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_EQ(CurrentPage(), "MainMenuPage");
    // Declining must clear the accept handler too, or it would still be attached when the next
    // popup is shown.
    EXPECT_EQ(Handlers(), 0);
}

// The last argument turns `name` into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Promotions, PromotionTest,
    testing::Values(
        Promo{"Facebook", &Promotions::ShowFacebookPagePromo,
              "Stay connected with us and never miss an update by liking our Facebook page "
              "today!  | JOIN | BACK",
              "https://facebook.com/den"},
        Promo{"Twitter", &Promotions::ShowTwitterPagePromo,
              "Join our Twitter community to stay in the know on the latest news, trends, and "
              "insights in our industry.  | JOIN | BACK",
              "https://twitter.com/den"},
        Promo{"Instagram", &Promotions::ShowInstagramPage,
              "Follow us on Instagram for stunning visuals and behind-the-scenes content you "
              "won't find anywhere else.  | JOIN | BACK",
              "https://instagram.example/den"},
        Promo{"OtherGames", &Promotions::ShowOtherGamesPromotion,
              "Expand your gaming horizons and discover more thrilling adventures with our other "
              "games on the store - download now and let the fun continue!  | GO TO STORE | BACK",
              "https://play.example/maker"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromotionsTest, ARandomPromotionIsOneOfTheFour) {
    std::set<int> numbers;
    std::set<std::string> pages;
    // With four even choices, the chance that 200 draws miss one of them is about 4 × 0.75^200,
    // which is practically zero. `ElementsAre` works here because a set iterates in ascending
    // order, and it also rules out any number outside 0 to 3.
    for (int i = 0; i < 200; ++i)
        numbers.insert(promotions->RandomNumber());
    EXPECT_THAT(numbers, ElementsAre(0, 1, 2, 3));
    for (int i = 0; i < 40; ++i) {
        promotions->ShowRandomPromotion();
        // Accepting records the page and closes the popup before the next round. Forty even rounds
        // miss one of the four pages about once in 25,000 runs.
        Accept();
    }
    // The set folds the forty recorded addresses into the distinct ones.
    pages.insert(opened.begin(), opened.end());
    EXPECT_EQ(pages.size(), 4u);
}

}  // namespace
