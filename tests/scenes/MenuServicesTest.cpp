// The first scene's long-lived services and the menu scene's own, each with its survival
// rule, and the menu's pages as scene data binds them: options, shop, messages and the rewards
// on the main page; and the coins of a mission.

#include "scenes/GameSceneTest.h"

#include "Scripts/MyScripts/Services/NotificationScheduler.h"
#include "Scripts/MyScripts/Services/Reviews.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/UI/OptionsMenu.h"
#include "_Vantrel/Scripts/Runner/ScreenshotSharer.h"
#include "_Vantrel/Scripts/Services/DailyRewardController.h"
#include "_Vantrel/Scripts/Services/PremiumFeaturesManager.h"
#include "_Vantrel/Scripts/Services/RatingRequester.h"

#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using TowerDefense::Game::GameManager;

class MenuServicesTest : public scenetests::GameSceneTest {
protected:
    // Runs before a scene loads, so the services start with both ad kinds ready and at a fixed
    // time, 10:00 on 1 May 2024. The expected reminder time is counted from that hour.
    MenuServicesTest() {
        engine::ads::AdManager::SetReady(true, true);
        engine.clock().SetNow(
            *engine::DateTime::FromParts(2024, 5, 1, 10, 0, 0, engine::DateTimeKind::Local));
        listening = engine::Application::urlOpened.Subscribe(
            [this](const std::string& url) { opened.push_back(url); });
    }

    /// The splash screen, then the menu's main page.
    void OpenMainPage() {
        // A failed ASSERT in here ends this helper and not the calling test, which then fails at
        // its own clicks or checks.
        engine.LoadScene("Splash");
        ASSERT_TRUE(RunUntilScene("MainMenu"));
        Click("Tap to Start");
    }

    // Gives a marker such as "<no Status>" when the object or its text component is missing, so
    // the comparison fails with the name in its message instead of reading through a null pointer.
    std::string Text(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no " + name + ">";
    }

    // Needs a GameManager to exist, so the tests call it after they have loaded the splash scene.
    GameManager& save() { return *GameManager::instance(); }

    std::vector<std::string> opened;
    // Declared after the vector its callback fills: members are destroyed in reverse order, so
    // this handle goes first.
    engine::Subscription listening;
};

TEST_F(MenuServicesTest, TheStartUpServicesKeepTheirSurvivalRules) {
    engine.LoadScene("Splash");
    Frames(1);
    // The handles are taken once and tested again after each scene change. A Ref turns false when
    // its object is gone, so this tells a service that survived from a new one that took its place
    // under the same Instance().
    const engine::Ref<_Vantrel::RatingRequester> requester = _Vantrel::RatingRequester::Instance();
    const engine::Ref<NotificationScheduler> scheduler = NotificationScheduler::Instance();
    const engine::Ref<_Vantrel::PremiumFeaturesManager> reminder =
        _Vantrel::PremiumFeaturesManager::Instance();
    const engine::Ref<_Vantrel::ScoreReporter> reporter = _Vantrel::ScoreReporter::Instance();
    ASSERT_TRUE(requester && scheduler && reminder && reporter);
    EXPECT_NE(GameObject::Find("LaunchCounter"), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameOpened"), 1);
    EXPECT_TRUE(engine::Analytics::initialized());
    const auto reminders = engine::notifications::LocalNotifications::Scheduled();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].title, "Brackenholt");
    // Twelve hours after the 10:00 set in the constructor.
    EXPECT_EQ(reminders[0].fireTime.ToString(), "2024-05-01 22:00:00");

    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_TRUE(requester && scheduler && reminder && reporter);
    EXPECT_EQ(GameObject::Find("LaunchCounter"), nullptr);  // it belongs to the splash scene
    EXPECT_EQ(GameObject::Find("Analytics"), nullptr);
    const engine::Ref<_Vantrel::DailyRewardController> timer =
        _Vantrel::DailyRewardController::Instance();
    EXPECT_TRUE(timer);
    EXPECT_NE(Reviews::instance(), nullptr);
    EXPECT_EQ(Text("Title"), "Brackenholt");
    EXPECT_EQ(Text("Company"), "Vantrel");
    EXPECT_EQ(Text("Version"), "Version: 1.0");

    engine.LoadScene("Mission1");
    Frames(1);
    EXPECT_FALSE(timer);  // the lives timer lives in its scene
    EXPECT_EQ(_Vantrel::DailyRewardController::Instance(), nullptr);
    ASSERT_NE(Reviews::instance(), nullptr);
    // A non-null instance would not tell a leftover of the menu from the mission's own object, so
    // the scene it belongs to is checked too.
    EXPECT_EQ(Reviews::instance()->gameObject().scene()->name(), "Mission1");
    EXPECT_TRUE(requester && scheduler && reminder && reporter);
    // Still one: going through two more scenes must not schedule the reminder a second time.
    EXPECT_EQ(engine::notifications::LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MenuServicesTest, TheOptionsPageDrivesTheMixerTheQualityAndTheSave) {
    OpenMainPage();
    Click("Options");
    ASSERT_EQ(CurrentPage(), "OptionsMenu");
    TowerDefense::UI::OptionsMenu& options = *Menu().optionsMenu;
    EXPECT_EQ(Text("Caption"), "Medium");
    options.masterSlider->set_value(0.5f);
    // Half on the slider gives -12.13 and not the -6.02 that 20 * log10(0.5) would, so a change to
    // the curve between slider and mixer shows up here.
    EXPECT_NEAR(*engine.FindAsset<engine::AudioMixer>("GameMixer")->GetFloat("MasterVolume"),
                -12.13f, 0.01f);
    options.quailtyDropDown->set_value(3);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(Text("Caption"), "High");
    Click("Back");
    EXPECT_EQ(CurrentPage(), "MainMenuPage");
    // The save and the stored quality are read after the page is left, so the test does not fix
    // whether they are written on each change or on the way out.
    EXPECT_FLOAT_EQ(save().GetVolumes().master, 0.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality"), 3);
}

TEST_F(MenuServicesTest, TheShopSpendsGemsOnItsTabs) {
    OpenMainPage();
    Click("Shop");
    Click("1250 Coins");
    // From the fresh save's 100 coins and 10 gems: 100 + 1250 = 1350 coins, and 4 gems spent leave
    // 6.
    EXPECT_EQ(save().coinsCurrency(), 1350);
    EXPECT_EQ(save().gemsCurrency(), 6);
    EXPECT_EQ(Text("Coins"), "1350");  // the shop's texts follow
    // Goods on a tab that is not open must not be clickable; the same is checked the other way
    // round after the switch to the lives tab.
    EXPECT_EQ(Clickable("5 Lives"), nullptr);
    Click("LivesTab");
    EXPECT_EQ(Clickable("1250 Coins"), nullptr);
    // The save starts with 10 lives, which the main page labels "FULL", so this click brings up a
    // window in place of a sale, and accepting it leads back to the shop.
    Click("5 Lives");  // at 10 lives
    EXPECT_EQ(CurrentPage(), "ModelWindow");
    Click("Accept");  // "SHOP"
    EXPECT_EQ(CurrentPage(), "ShopMenu");
    Click("Back");
    EXPECT_EQ(CurrentPage(), "MainMenuPage");
}

TEST_F(MenuServicesTest, TheMessagesPageOpensThePromotionsAndLinks) {
    OpenMainPage();
    Click("Messages");
    Click("Contact Us");
    Click("Other Game");
    Click("YouTube");
    // The list keeps the order of the clicks. In the mail's subject %20 is a space and %5B and %5D
    // are square brackets, so the version 1.0 stands in brackets before the word Support.
    EXPECT_THAT(opened,
                ElementsAre("mailto:support@brackenholt.example?subject=Brackenholt%20%5B1.0%5D%20"
                            "Support&body=",
                            "https://play.google.com/store/apps/details?id=com.brackenholt.runner",
                            "https://www.youtube.com/@brackenholt"));
    EXPECT_THAT(Menu()
                    .messagesMenu->gameObject()
                    .transform()
                    .Find("Other Game")
                    ->gameObject()
                    .GetComponentInChildren<engine::Text>()
                    ->text(),
                "Brackenholt Runner");

    // Emptied so that the next check sees the links opened from here on and can ask for exactly
    // one.
    opened.clear();
    Click("Facebook");
    EXPECT_EQ(CurrentPage(), "ModelWindow");
    Click("Accept");
    EXPECT_THAT(opened, ElementsAre("https://facebook.com/brackenholtgame"));
    // Accepting leads to the main page and not back to the messages, so "Follow Us" is clicked
    // from there.
    EXPECT_EQ(CurrentPage(), "MainMenuPage");
    Click("Follow Us");
    EXPECT_EQ(CurrentPage(), "ModelWindow");
}

TEST_F(MenuServicesTest, TheMainPageHasTheLivesLabelTheChestAndTheDailyPrize) {
    OpenMainPage();
    Frames(1);
    EXPECT_EQ(Text("LivesStatus"), "FULL");

    Click("Open Chest");
    // The fresh 100 coins plus 100 from the chest. No frame runs between the click and this check,
    // so the coins must be paid in the click itself and not when an animation ends.
    EXPECT_EQ(save().coinsCurrency(), 200);
    EXPECT_THAT(GameObject::Find("Open Chest")->GetComponent<engine::Animator>()->triggers,
                ElementsAre("Reward"));

    EXPECT_EQ(Text("Status"), "Your prize is ready!");
    Click("Claim");
    EXPECT_EQ(Text("PrizeText"), "You got 50 Coins!");
    // 200 after the chest plus the 50 of the prize.
    EXPECT_EQ(save().coinsCurrency(), 250);
    Click("Close");
    EXPECT_EQ(GameObject::Find("PrizePanel"), nullptr);
    EXPECT_EQ(Text("Coins"), "250");
    Frames(1);
    // The wait is a day from the claim, and with a frame gone by it is just under 24 hours, hence
    // 23:59. HasSubstr leaves open what follows the minutes.
    EXPECT_THAT(Text("Status"), HasSubstr("Next prize in 23:59"));
    EXPECT_EQ(Clickable("Claim"), nullptr);
}

TEST_F(MenuServicesTest, WithNoInterstitialReadyTheChestStaysHidden) {
    // Overrides the constructor's setting and has to come before the menu loads. The other flag
    // stays true, so the hidden chest depends on the first one alone.
    engine::ads::AdManager::SetReady(false, true);
    OpenMainPage();
    EXPECT_EQ(Clickable("Open Chest"), nullptr);
}

TEST_F(MenuServicesTest, AMissionsCoinsArePickedUpOnce) {
    engine.LoadScene("Splash");
    Frames(1);
    engine.LoadScene("Mission1");
    Frames(1);
    GameObject* player = GameObject::Find("Player");
    for (const char* name : {"Coin", "BigCoin"}) {
        // The player walks into the coin; the next physics step finds the contact.
        player->transform().set_position(GameObject::Find(name)->transform().position());
        Frames(2);
        EXPECT_EQ(GameObject::Find(name), nullptr) << name;
    }
    // The fresh save's 100 plus 12 for the two coins together. Each coin had two frames of contact
    // to pay in, so a coin paid twice would raise the sum.
    EXPECT_EQ(save().coinsCurrency(), 112);
}

}  // namespace
