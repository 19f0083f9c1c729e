/*
 * Builds the menu pages beside the main play flow: options, shop, messages and the rewards on the
 * main page. A builder makes the page object, hangs controls under its transform, hands references
 * to the page's component, then binds the controls' events. The menu, the currency exchange and
 * the promotions come in as references, so a press reaches objects the page does not own. Most
 * listeners are bound to a target object, and whatever else a closure needs is captured as a
 * reference of its own. Rewards for watching ads pass through AfterRewardedAd, except where a
 * component runs its own ad.
 */
#include "MenuPages.h"

#include "Widgets.h"

#include "Scripts/MyScripts/Links/OtherGames.h"
#include "Scripts/MyScripts/Links/Promotions.h"
#include "Scripts/MyScripts/Links/SocialNetworksButton.h"
#include "Scripts/MyScripts/Rewards/AddLifeOverTime.h"
#include "Scripts/MyScripts/Rewards/ChestReward.h"
#include "Scripts/MyScripts/Rewards/CurrencyConverter.h"
#include "Scripts/MyScripts/Rewards/DailyPrizeGrant.h"
#include "Scripts/MyScripts/Rewards/RewardVideoButton.h"
#include "Scripts/MyScripts/UI/TabGroup.h"
#include "Scripts/TowerDefense/UI/OptionsMenu.h"
#include "_Vantrel/Scripts/Services/AdDisplayer.h"
#include "_Vantrel/Scripts/Services/Utilities.h"

#include "engine/animation/Animator.h"
#include "engine/packages/DailyRewards.h"
#include "engine/platform/Platform.h"

#include <fmt/format.h>

#include <functional>
#include <utility>

namespace scenes {
namespace {

using Core::UI::SimpleMainMenuPage;
using TowerDefense::UI::HUD::TowerDefenseMainMenu;
using ExchangeRef = engine::Ref<CurrencyConverter>;

/// A button that plays the click sound and then does `action`.
engine::Button& ClickButton(engine::Transform& parent, const std::string& label,
                            std::function<void()> action) {
    // The closure owns `action`, and no target is bound to the button. An action that uses an
    // object which may go away has to check it itself, as the free reward buttons in the shop do.
    return MakeButton(parent, label, [action = std::move(action)] {
        _Vantrel::Utilities::ButtonClickSound();
        action();
    });
}

/// A button that plays the click sound and then calls `call` on `target`, while it is there.
template <class Target, class F>
engine::Button& ClickButton(engine::Transform& parent, const std::string& label, Target&& target,
                            F call) {
    // std::invoke lets `call` be either a member function pointer, as for the promotions, or a
    // lambda taking the object, as in PackButton. `call` is copied into the closure, so the
    // caller's variable may go out of scope.
    return MakeButton(parent, label, target, [call](auto& object) {
        _Vantrel::Utilities::ButtonClickSound();
        std::invoke(call, object);
    });
}

// The range is set before the value so that the starting value lies inside it. Callers attach
// their listeners after this returns, so the initial set_value reaches none of them.
engine::Slider& MakeSlider(engine::Transform& parent, const std::string& name, float min,
                           float max) {
    auto& slider = engine::GameObject::Create(name, &parent).AddComponent<engine::Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    slider.set_value(min);
    return slider;
}

/// A label below the slider that shows its value, following every change.
void ShowSliderValue(engine::Slider& slider, std::function<std::string(float)> format) {
    // The listener below runs only on changes, so the first text has to be formatted here or the
    // label would stay blank until the slider moves.
    engine::Text& label = MakeText(slider.transform(), "Value", format(slider.value()));
    slider.onValueChanged.AddListener(
        label, [format](engine::Text& shown, float value) { shown.set_text(format(value)); });
}

/// Grants `reward` once a rewarded ad has been watched; nothing when none is ready.
void AfterRewardedAd(std::function<void()> reward) {
    // Readiness is asked at the moment of the click, not when the page is built. When there is no
    // displayer or no ad is ready, `reward` is dropped without being run, and nothing is queued
    // for later.
    _Vantrel::AdDisplayer* ads = _Vantrel::AdDisplayer::Instance();
    if (ads && ads->CanShowRewardedAd())
        ads->adManager->ShowRewarded(std::move(reward));
}

// `panels` has to come in the order the tabs are made below: coins, lives, free. BuildShopPage
// passes them that way, so a new tab needs its panel at the same position.
void BuildShopTabs(Core::UI::ShowShopMenu& shop, const Assets& assets,
                   std::vector<engine::Ref<engine::GameObject>> panels) {
    engine::GameObject& bar = engine::GameObject::Create("Tabs", &shop.transform());
    struct TabName {
        const char* object;
        const char* label;
    };
    std::vector<engine::Ref<TabButton>> tabs;
    // The home tab is found by its object's name.
    for (const TabName& name :
         {TabName{"Home", "Coins"}, TabName{"LivesTab", "Lives"}, TabName{"FreeTab", "Free"}}) {
        engine::GameObject& object = engine::GameObject::Create(name.object, &bar.transform());
        auto& button = object.AddComponent<engine::Button>();
        MakeText(object.transform(), "Label", name.label);
        auto& tab = object.AddComponent<TabButton>();
        tab.background = object.AddComponent<engine::Image>();
        // The tab is an ordinary component beside the button, so the button's click has to be
        // forwarded to it by hand.
        button.onClick.AddListener(tab, [](TabButton& clicked) {
            _Vantrel::Utilities::ButtonClickSound();
            clicked.OnPointerClick();
        });
        // Kept aside because the group does not exist yet; the loop at the end gives each tab its
        // link to the group.
        tabs.emplace_back(tab);
    }
    // After the tabs, so its first frame finds them subscribed.
    auto& group = bar.AddComponent<TabGroup>();
    group.defaut = assets.tabPlain;
    group.hover = assets.tabHover;
    group.click = assets.tabSelected;
    group.objectsToSwap = std::move(panels);
    // The link can only be made now, since the group is added after the tabs. Until then a tab has
    // no group to report a click to.
    for (const engine::Ref<TabButton>& tab : tabs)
        tab->tabGroup = group;
}

// Only one panel should start shown. BuildShopPage passes true for the coin packs and false for
// the other two, which agrees with the coins tab being the home tab.
engine::GameObject& MakePanel(Core::UI::ShowShopMenu& shop, const std::string& name, bool shown) {
    engine::GameObject& panel = engine::GameObject::Create(name, &shop.transform());
    panel.SetActive(shown);
    return panel;
}

/// A pack button with its price below its label, buying at that price.
void PackButton(engine::GameObject& panel, const std::string& label, int price,
                const ExchangeRef& exchange, void (CurrencyConverter::*buy)(int)) {
    // The same `price` is charged and printed, so the two cannot drift apart. The amount in
    // `label` is only text: `buy` receives nothing but the price, so editing the label does not
    // change what is granted.
    auto& button = ClickButton(panel.transform(), label, exchange,
                               [buy, price](CurrencyConverter& shop) { (shop.*buy)(price); });
    MakeText(button.transform(), "Price", fmt::format("{} gems", price));
}

}  // namespace

engine::Button& MenuButton(engine::Transform& parent, const std::string& label, MenuRef menu,
                           void (TowerDefenseMainMenu::*action)()) {
    // This plays the menu's own ButtonClickSound rather than the one in Utilities, so it binds
    // through MakeButton directly; going through ClickButton would play a second sound.
    return MakeButton(parent, label, menu, [action](TowerDefenseMainMenu& clicked) {
        clicked.ButtonClickSound();
        (clicked.*action)();
    });
}

SimpleMainMenuPage& MakeTitledPage(engine::Transform& parent, const std::string& name,
                                   const std::string& title, MenuRef menu) {
    auto& page = MakePage<SimpleMainMenuPage>(parent, name);
    MakeText(page.transform(), "Title", title);
    // Back is made before the caller adds its own controls, so it comes ahead of them among the
    // page's children. The options and shop pages add theirs last.
    MenuButton(page.transform(), "Back", menu, &TowerDefenseMainMenu::Back);
    return page;
}

TowerDefense::UI::OptionsMenu& BuildOptionsPage(engine::Transform& pages, MenuRef menu) {
    using TowerDefense::UI::OptionsMenu;
    auto& page = MakePage<OptionsMenu>(pages, "OptionsMenu");
    MakeText(page.transform(), "Title", "Options");

    // Makes one volume slider from 0 to 1 with two listeners: one rewrites the label, the other
    // tells the page. The reference captures are fine because the lambda is used only while this
    // function runs.
    auto volume = [&](const char* name, const char* caption) -> engine::Slider& {
        auto& slider = MakeSlider(page.transform(), name, 0, 1);
        // `caption` is kept as a bare pointer, which holds because the callers pass string
        // literals. A value of 0.35 with "Master" gives "Master 35%".
        ShowSliderValue(slider, [caption](float value) {
            return fmt::format("{} {:.0f}%", caption, value * 100);
        });
        // The changed value is ignored: UpdateVolumes takes no argument, so all three sliders
        // share this handler and the page has to read them through the references assigned below.
        slider.onValueChanged.AddListener(
            page, [](OptionsMenu& options, float) { options.UpdateVolumes(); });
        return slider;
    };
    page.masterSlider = volume("MasterVolume", "Master");
    page.sfxSlider = volume("EffectsVolume", "Effects");
    page.musicSlider = volume("MusicVolume", "Music");

    // The range stops at 0.1, so the slider cannot bring the sensitivity down to zero. Unlike the
    // volumes, the new value itself is passed to the page's handler.
    auto& look = MakeSlider(page.transform(), "LookSensitivity", 0.1f, 10);
    ShowSliderValue(look,
                    [](float value) { return fmt::format("Look Sensitivity {:.1f}", value); });
    look.onValueChanged.AddListener(page, &OptionsMenu::LookSensitivity);
    page.touchSensitivitySlider = look;

    MakeText(page.transform(), "QualityTitle", "Quality");
    engine::GameObject& qualityObject = engine::GameObject::Create("Quality", &page.transform());
    auto& quality = qualityObject.AddComponent<engine::Dropdown>();
    // Options are added in the engine's own order, so the index the dropdown reports is also the
    // index of the quality level.
    for (const std::string& level : engine::QualitySettings::names())
        quality.options.push_back(level);
    quality.captionText = MakeText(qualityObject.transform(), "Caption", "");
    // Selects the first entry without raising onValueChanged, so that building the page does not
    // count as the player choosing a quality level.
    quality.SetValueWithoutNotify(0);
    quality.onValueChanged.AddListener(page, &OptionsMenu::QuailtySettings);
    page.quailtyDropDown = quality;

    engine::GameObject& postObject =
        engine::GameObject::Create("PostProcessing", &page.transform());
    auto& post = postObject.AddComponent<engine::Toggle>();
    MakeText(postObject.transform(), "Label", "Post Processing");
    post.onValueChanged.AddListener(page, &OptionsMenu::PostProcessingToggle);

    MenuButton(page.transform(), "Back", menu, &TowerDefenseMainMenu::Back);
    return page;
}

Core::UI::ShowShopMenu& BuildShopPage(engine::Transform& pages, const Assets& assets, MenuRef menu,
                                      ExchangeRef exchange) {
    auto& shop = MakePage<Core::UI::ShowShopMenu>(pages, "ShopMenu");
    MakeText(shop.transform(), "Title", "Shop");
    shop.coinsCurrencyText = MakeText(shop.transform(), "Coins", "");
    shop.gemsCurrencyText = MakeText(shop.transform(), "Gems", "");
    shop.lifeCurrencyText = MakeText(shop.transform(), "Lives", "");

    engine::GameObject& coins = MakePanel(shop, "CoinPacks", true);
    // Going by the labels, bigger packs give more per gem: 1250 / 4 is 312.5 coins, while 37500 /
    // 80 is 468.75. Keep that slope in mind when changing a price.
    PackButton(coins, "1250 Coins", 4, exchange, &CurrencyConverter::Purchase1200Gold);
    PackButton(coins, "7875 Coins", 20, exchange, &CurrencyConverter::Purchase7000Gold);
    PackButton(coins, "16500 Coins", 40, exchange, &CurrencyConverter::Purchase16000Gold);
    PackButton(coins, "37500 Coins", 80, exchange, &CurrencyConverter::Purchase37000Gold);

    engine::GameObject& lives = MakePanel(shop, "LifePacks", false);
    PackButton(lives, "5 Lives", 3, exchange, &CurrencyConverter::Purchase5Life);
    PackButton(lives, "10 Lives", 5, exchange, &CurrencyConverter::Purchase10Life);

    engine::GameObject& free = MakePanel(shop, "FreeRewards", false);
    // The reward runs only after the ad, long after the click, and no target is bound to it. The
    // exchange is therefore captured as a reference and tested at the moment of payment.
    ClickButton(free.transform(), "Free Life", [exchange] {
        AfterRewardedAd([exchange] {
            if (exchange)
                exchange->Purchase1LifeForRewardVideo();
        });
    });
    ClickButton(free.transform(), "Free Gem", [exchange] {
        AfterRewardedAd([exchange] {
            if (exchange)
                exchange->Purchase1GemForRewardVideo();
        });
    });
    ClickButton(free.transform(), "Free Coins", [exchange] {
        AfterRewardedAd([exchange] {
            if (exchange)
                exchange->Purchase100CoinsForRewardVideo();
        });
    });
    // Built by hand instead of with ClickButton because RewardVideoButton starts the ad itself and
    // needs a reference to its button. The click therefore goes to WatchRewardAd and not through
    // AfterRewardedAd.
    auto& bonus = engine::GameObject::Create("Bonus Coins", &free.transform());
    MakeText(bonus.transform(), "Label", "Bonus Coins");
    auto& reward = bonus.AddComponent<RewardVideoButton>();
    reward.mainMenu = menu;
    reward.rewardButton = bonus.AddComponent<engine::Button>();
    reward.rewardButton->onClick.AddListener(reward, [](RewardVideoButton& clicked) {
        _Vantrel::Utilities::ButtonClickSound();
        clicked.WatchRewardAd();
    });

    BuildShopTabs(shop, assets, {coins, lives, free});
    MenuButton(shop.transform(), "Back", menu, &TowerDefenseMainMenu::Back);
    return shop;
}

SimpleMainMenuPage& BuildMessagesPage(engine::Transform& pages, const Assets& assets, MenuRef menu,
                                      engine::Ref<Promotions> promotions) {
    auto& page = MakeTitledPage(pages, "MessagesMenu", "Messages", menu);
    const std::pair<const char*, void (Promotions::*)()> promos[] = {
        {"Facebook", &Promotions::ShowFacebookPagePromo},
        {"Twitter", &Promotions::ShowTwitterPagePromo},
        {"Instagram", &Promotions::ShowInstagramPage},
        {"More Games", &Promotions::ShowOtherGamesPromotion},
    };
    // `show` is copied into each button's closure, so the table may be a local that disappears
    // when the page is done.
    for (const auto& [label, show] : promos)
        ClickButton(page.transform(), label, promotions, show);

    // Made without an action because the component that handles the click sits on the button's own
    // object and can only be added once the button exists. The YouTube button below follows the
    // same steps.
    auto& game = MakeButton(page.transform(), "Other Game", nullptr);
    auto& other = game.gameObject().AddComponent<OtherGames>();
    game.gameObject().AddComponent<engine::Image>();
    other.GameName = "Brackenholt Runner";
    other.GameUrlAndroid = "https://play.google.com/store/apps/details?id=com.brackenholt.runner";
    other.GameUrlIOS = "https://apps.apple.com/app/id6400000001";
    other.GameSprite = assets.runnerGame;
    game.onClick.AddListener(other, [](OtherGames& clicked) {
        _Vantrel::Utilities::ButtonClickSound();
        clicked.OpenGameUrl();
    });

    auto& social = MakeButton(page.transform(), "YouTube", nullptr);
    auto& network = social.gameObject().AddComponent<SocialNetworksButton>();
    social.gameObject().AddComponent<engine::Image>();
    network.SocialMediaName = "YouTube";
    network.LinkOfTheSocialMedia = "https://www.youtube.com/@brackenholt";
    network.SpriteOFSocialNetwork = assets.youTube;
    social.onClick.AddListener(network, [](SocialNetworksButton& clicked) {
        _Vantrel::Utilities::ButtonClickSound();
        clicked.OnClickOpenSocialNetwork();
    });

    // A plain function needs no target, so this takes the std::function overload of ClickButton.
    ClickButton(page.transform(), "Contact Us", &_Vantrel::Utilities::ContactUs);
    return page;
}

void BuildMainPageRewards(SimpleMainMenuPage& main, const Assets& assets, ExchangeRef exchange) {
    auto& lives = MakeText(main.transform(), "LivesStatus", "");
    lives.gameObject().AddComponent<AddLifeOverTime>().dailyRewardBtnText = lives;

    // The chest shows only while an interstitial is ready; it pays 100 coins.
    auto& chestReward =
        engine::GameObject::Create("ChestReward", &main.transform()).AddComponent<ChestReward>();
    // ChestReward sits on its own object rather than on this button. It shows and hides the
    // button, and deactivating the object it lived on would stop it as well.
    auto& chest = ClickButton(main.transform(), "Open Chest", chestReward,
                              &ChestReward::WatchVideoToOpenChest);
    const engine::Ref<engine::Animator> animator =
        chest.gameObject().AddComponent<engine::Animator>();
    chestReward.Chest = chest.gameObject();
    // The exchange is the listener's target, so the animator is carried along as a separate
    // reference with its own check. Without an animator the coins are still paid.
    chestReward.invokeAfterWatchingVideo.AddListener(exchange,
                                                     [animator](CurrencyConverter& paying) {
                                                         if (animator)
                                                             animator->SetTrigger("Reward");
                                                         paying.Purchase100CoinsForRewardVideo();
                                                     });

    engine::GameObject& prize = engine::GameObject::Create("DailyPrize", &main.transform());
    MakeText(prize.transform(), "Title", "Daily Prize");
    auto& calendar = prize.AddComponent<engine::DailyRewards>();
    // One pass through the list is worth 1400 coins (50 + 100 + 250 + 1000) and 30 gems (5 + 10 +
    // 15). The names are plain strings, so whatever reads them has to match "Coins" and "Gems"
    // exactly.
    calendar.rewards = {{"Coins", 50, assets.coinsPrize},  {"Gems", 5, assets.gemsPrize},
                        {"Coins", 100, assets.coinsPrize}, {"Gems", 10, assets.gemsPrize},
                        {"Coins", 250, assets.coinsPrize}, {"Gems", 15, assets.gemsPrize},
                        {"Coins", 1000, assets.coinsPrize}};
    calendar.statusText = MakeText(prize.transform(), "Status", "");
    calendar.claimButton =
        ClickButton(prize.transform(), "Claim", calendar, &engine::DailyRewards::Claim);

    engine::GameObject& panel = engine::GameObject::Create("PrizePanel", &prize.transform());
    calendar.panelReward = panel;
    calendar.panelRewardText = MakeText(panel.transform(), "PrizeText", "");
    calendar.panelRewardImage = panel.AddComponent<engine::Image>();
    const engine::Ref<SimpleMainMenuPage> mainRef(main);
    // The panel is the target here, so the page comes along as a captured reference. Refreshing
    // its texts on closing lets the page show the balances as they are after a claim.
    ClickButton(panel.transform(), "Close", panel, [mainRef](engine::GameObject& shown) {
        shown.SetActive(false);
        mainRef->UpdateTexts();
    });
    // Hidden only after its children are made and the calendar holds its references, so whoever
    // reveals it later finds it complete.
    panel.SetActive(false);

    // The two are linked both ways: the calendar announces a claim through onClaimPrize, and the
    // grant holds the calendar so that it can look up what was claimed.
    auto& grant = prize.AddComponent<DailyPrizeGrant>();
    grant.dailyRewards = calendar;
    calendar.onClaimPrize.AddListener(grant, &DailyPrizeGrant::OnClaimPrize);
}

}  // namespace scenes
