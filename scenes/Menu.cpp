// The first scenes: the splash loader, the main menu with its pages, level list, shop, options,
// messages and rewards, and the intro video.

#include "Assets.h"
#include "MenuPages.h"
#include "SceneNames.h"
#include "Services.h"
#include "Widgets.h"

#include "Scripts/Messages/CreditsTextEffect.h"
#include "Scripts/MyScripts/Links/Promotions.h"
#include "Scripts/MyScripts/Rewards/CurrencyConverter.h"
#include "Scripts/MyScripts/SceneLoading.h"
#include "Scripts/MyScripts/Services/Reviews.h"
#include "Scripts/MyScripts/UI/MenuTitleName.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "Scripts/TowerDefense/UI/LevelSelectScreen.h"
#include "Scripts/TowerDefense/UI/LoadingMenu.h"
#include "Scripts/TowerDefense/UI/MenuWidgets.h"
#include "Scripts/TowerDefense/UI/OptionsMenu.h"
#include "Scripts/TowerDefense/UI/SceneLoader.h"
#include "_Vantrel/Scripts/Services/DailyRewardController.h"

#include "engine/core/Engine.h"
#include "engine/rendering/Effects.h"

namespace scenes {
namespace {

using Core::UI::SimpleMainMenuPage;
using TowerDefense::UI::HUD::TowerDefenseMainMenu;

// The services are built before the loader object, so they already exist when the loader is added.
// The loader finds nothing by itself here: its text and slider are created as children of the
// canvas and handed to it.
void BuildSplash(const Assets& assets) {
    BuildServices(assets);
    engine::GameObject& root = engine::GameObject::Create("Splash");
    root.AddComponent<engine::Canvas>();
    MakeText(root.transform(), "Title", "Brackenholt");
    auto& loader = root.AddComponent<LoadingLevelWithLoadSlider>();
    loader.loadingText = MakeText(root.transform(), "LoadingText", "Loading...");
    loader.loadingSlider = engine::GameObject::Create("LoadingSlider", &root.transform())
                               .AddComponent<engine::Slider>();
}

// Fills the page's fields but creates no tiles; the page only receives the two templates, one for
// a level that can be picked and one for a locked one. The layout group, the scroll and the right
// buffer all belong to the same "Levels" object.
void BuildLevelList(TowerDefense::UI::LevelSelectScreen& page, const Assets& assets, MenuRef menu) {
    MakeText(page.transform(), "Title", "Missions");
    page.backButton = MenuButton(page.transform(), "Back", menu, &TowerDefenseMainMenu::Back);
    auto& list = engine::GameObject::Create("Levels", &page.transform());
    page.layout = list.AddComponent<engine::LayoutGroup>();
    page.mouseScroll = list.AddComponent<TowerDefense::UI::MouseScroll>();
    page.rightBuffer = engine::GameObject::Create("RightBuffer", &list.transform());
    page.selectionTemplate = assets.levelTile;
    page.lockTemplate = assets.lockedTile;
}

/// What a button that opens the scene `name` calls on the menu.
auto OpenLevel(const char* name) {
    // The lambda copies the pointer, not the text, so the string must live as long as the button
    // that holds the listener. The calls in this file pass the scene-name constants.
    return
        [name](TowerDefense::UI::HUD::TowerDefenseMainMenu& menu) { menu.OpenLevelWithName(name); };
}

// Builds the pages one after another under a single root and stores each in its field of the menu.
// The order matters: the menu comes first because the buttons need a reference to it, then the
// exchange and the promotions, which later pages take as arguments.
void BuildMainMenu(const Assets& assets) {
    using namespace TowerDefense::UI;
    engine::GameObject& root = engine::GameObject::Create("MainMenu");
    auto& menu = root.AddComponent<TowerDefenseMainMenu>();
    const MenuRef ref(menu);
    engine::Transform& pages = root.transform();

    // The menu scene's own services: the lives timer and the review entry point.
    engine::GameObject::Create("DailyRewardController")
        .AddComponent<_Vantrel::DailyRewardController>();
    engine::GameObject& reviews = engine::GameObject::Create("Reviews");
    reviews.AddComponent<Reviews>();
    reviews.AddComponent<ReviewRequestOverTime>();
    // Created ahead of the pages because the main page's rewards and the shop both take
    // exchangeRef. Its own listeners are added near the end, once both of those pages exist.
    auto& exchange =
        engine::GameObject::Create("Exchange", &pages).AddComponent<CurrencyConverter>();
    exchange.mainMenu = ref;
    const engine::Ref<CurrencyConverter> exchangeRef(exchange);
    auto& promotions = engine::GameObject::Create("Promotions", &pages).AddComponent<Promotions>();
    promotions.mainMenu = ref;
    const engine::Ref<Promotions> promotionsRef(promotions);

    auto& start = MakePage<SimpleMainMenuPage>(pages, "StartMenu");
    auto& title = start.gameObject().AddComponent<MenuTitleName>();
    title.gameNameTitleText = MakeText(start.transform(), "Title", "");
    title.CompanyNameText = MakeText(start.transform(), "Company", "");
    title.verstionNumberText = MakeText(start.transform(), "Version", "");
    auto& emblem = engine::GameObject::Create("Emblem", &start.transform());
    emblem.AddComponent<TowerDefense::UI::Rotator>().rotationSpeed = {0, 2, 0};
    auto& sparkles = engine::GameObject::Create("Sparkles", &start.transform());
    auto& sparklesPlayer = sparkles.AddComponent<TowerDefense::UI::IntervalParticleSystemPlayer>();
    sparklesPlayer.particleSystemToPlay = sparkles.AddComponent<engine::ParticleSystem>();
    sparklesPlayer.interval = 5;
    MenuButton(start.transform(), "Tap to Start", ref, &TowerDefenseMainMenu::ShowMainMenuScreen);
    menu.startMenu = start;

    auto& main = MakePage<SimpleMainMenuPage>(pages, "MainMenuPage");
    // The currency texts start out empty. UpdateTexts, which is also bound to the exchange below,
    // is the method that refreshes them.
    main.coinsCurrencyText = MakeText(main.transform(), "Coins", "");
    main.gemsCurrencyText = MakeText(main.transform(), "Gems", "");
    main.lifeCurrencyText = MakeText(main.transform(), "Lives", "");
    main.starsCurrencyText = MakeText(main.transform(), "Stars", "");
    MenuButton(main.transform(), "Play", ref, &TowerDefenseMainMenu::ShowModeMenu);
    MenuButton(main.transform(), "Characters", ref, &TowerDefenseMainMenu::ShowPlayerSelection);
    MenuButton(main.transform(), "Upgrades", ref, &TowerDefenseMainMenu::OpenWolfUpgradesPage);
    MenuButton(main.transform(), "Shop", ref, &TowerDefenseMainMenu::ShowShopMenu);
    MenuButton(main.transform(), "Options", ref, &TowerDefenseMainMenu::ShowOptionsMenu);
    MenuButton(main.transform(), "Messages", ref, &TowerDefenseMainMenu::ShowMessagesMenu);
    MenuButton(main.transform(), "Rate", ref, &TowerDefenseMainMenu::RateApp);
    // This click does two things, the menu's sound and then the promotion, so it uses a lambda
    // where the buttons around it pass one menu method. The reference is captured by value because
    // the local variable is gone by the time anyone clicks.
    MakeButton(main.transform(), "Follow Us", ref, [promotionsRef](TowerDefenseMainMenu& clicked) {
        clicked.ButtonClickSound();
        promotionsRef->ShowRandomPromotion();
    });
    // Names the start screen directly, while the mode page and the level list return through Back.
    MenuButton(main.transform(), "Back", ref, &TowerDefenseMainMenu::ShowStartMenuScreen);
    engine::GameObject::Create("Quit", &main.transform()).AddComponent<ExitButton>();
    auto& logo = engine::GameObject::Create("Logo", &main.transform());
    logo.AddComponent<engine::Animation>();
    // Bound to OnShow, so the wave plays again each time the page raises that event, not just once
    // when the scene is built.
    main.OnShow.AddListener(logo.AddComponent<TowerDefense::UI::PlayAnimation>(),
                            [](TowerDefense::UI::PlayAnimation& wave) { wave.Play("LogoWave"); });
    BuildMainPageRewards(main, assets, exchangeRef);
    menu.mainMenu = main;

    auto& modes = MakePage<SimpleMainMenuPage>(pages, "ModeSelectMenu");
    MakeText(modes.transform(), "Title", "Choose a Mode");
    MenuButton(modes.transform(), "Missions", ref, &TowerDefenseMainMenu::ShowLevelSelectMenu);
    MenuButton(modes.transform(), "Open World", ref,
               &TowerDefenseMainMenu::OpenOpenWorldModelSelection);
    MenuButton(modes.transform(), "Baby Wolf", ref, &TowerDefenseMainMenu::ShowBabyWolfLevels);
    // A scene button needs an argument, which a plain menu method pointer can't carry, so
    // OpenLevel wraps the scene name in a callable.
    MakeButton(modes.transform(), "Meadow Hold", ref, OpenLevel(kDefenseScene));
    MakeButton(modes.transform(), "Sky Run", ref, OpenLevel(kRunnerSelectScene));
    MenuButton(modes.transform(), "Back", ref, &TowerDefenseMainMenu::Back);
    menu.modeSelectMenu = modes;

    auto& levels = MakePage<LevelSelectScreen>(pages, "LevelSelectMenu");
    BuildLevelList(levels, assets, ref);
    menu.levelSelectMenu = levels;

    auto& loading = MakePage<LoadingMenu>(pages, "LoadingMenu");
    MakeText(loading.transform(), "Title", "Loading");
    loading.loadingText = MakeText(loading.transform(), "LoadingText", "");
    loading.gameTipsText = MakeText(loading.transform(), "Tip", "");
    loading.loadingSlider = engine::GameObject::Create("LoadingSlider", &loading.transform())
                                .AddComponent<engine::Slider>();
    // Plain display strings with no link to the rules they describe, so a change to the star or
    // life rules has to be repeated here.
    loading.gameTips = {"Tip: collect all three stars for the best rating.",
                        "Tip: two stars on a level open the next one.",
                        "Tip: lives refill while you rest."};
    loading.mainMenu = ref;
    menu.loadingMenu = loading;

    menu.optionsMenu = BuildOptionsPage(pages, ref);
    auto& characters = MakeTitledPage(pages, "PlayerSelection", "Characters", ref);
    BuildRosterPage(characters, assets, ref);
    menu.playerSelection = characters;
    menu.messagesMenu = BuildMessagesPage(pages, assets, ref, promotionsRef);
    auto& upgrades = MakeTitledPage(pages, "WolfUpgrades", "Upgrades", ref);
    BuildCoatsPage(upgrades, assets, ref);
    menu.wolfUpgrades = upgrades;

    // The link runs both ways: the shop receives exchangeRef, and the exchange then gets the shop
    // as a listener. The exchange must therefore exist before this call, and the listener can only
    // be added after it.
    auto& shop = BuildShopPage(pages, assets, ref, exchangeRef);
    menu.shopSelectMenu = shop;
    // The pages showing the currencies follow every exchange.
    exchange.UpdateCurrencyText.AddListener(shop, &Core::UI::ShowShopMenu::UpdateTexts);
    exchange.UpdateCurrencyText.AddListener(main, &SimpleMainMenuPage::UpdateTexts);

    menu.modelWindow = MakePopupWindow(pages, "ModelWindow");

    auto& babyWolf = MakeTitledPage(pages, "BabyWolfLevels", "Baby Wolf", ref);
    // The scene's name doubles as the label, so renaming the scene also changes what the player
    // reads. The button below keeps the two apart.
    MakeButton(babyWolf.transform(), kIntroScene, ref, OpenLevel(kIntroScene));
    MakeButton(babyWolf.transform(), "First Steps", ref, OpenLevel(kBabyWolfScene));
    menu.babyWolfLevels = babyWolf;

    // Both buttons on this page open the same scene, and only the stored choice tells them apart.
    // MenuButton adds the storing listener and returns the button, so the loading listener is
    // chained on second. Swapping the two would request the scene before the choice is written.
    auto& openWorld = MakeTitledPage(pages, "OpenWorldModeSelection", "Open World", ref);
    // The choice is stored, then the open world loads and reads it.
    MenuButton(openWorld.transform(), "With Enemies", ref,
               &TowerDefenseMainMenu::OpenWorldWithEnemies)
        .onClick.AddListener(ref, OpenLevel(kOpenWorldScene));
    MenuButton(openWorld.transform(), "Without Enemies", ref,
               &TowerDefenseMainMenu::OpenWorldWithoutEnemies)
        .onClick.AddListener(ref, OpenLevel(kOpenWorldScene));
    menu.openWorldModeSelection = openWorld;
}

/// The credits roll, then the intro video plays; when it ends the young animal's first level
/// starts.
void BuildIntro() {
    engine::GameObject& credits = engine::GameObject::Create("Credits");
    credits.AddComponent<engine::Canvas>();
    auto& roll = credits.AddComponent<CreditsTextEffect>();
    roll.displayText = MakeText(credits.transform(), "CreditsLine", "");
    roll.creditsTexts = {"Brackenholt", "A Vantrel game"};
    // 3 s a line: in, hold, out and a pause.
    roll.fadeInDuration = 0.5f;
    roll.holdDuration = 1;
    roll.fadeOutDuration = 0.5f;

    engine::GameObject& root = engine::GameObject::Create("Intro");
    auto& video = root.AddComponent<engine::VideoPlayer>();
    video.length = 3;
    root.AddComponent<videoPlayerCode>().video = video;
    // Switched off once its components are in place, so the video doesn't run alongside the
    // credits. The roll keeps the object in loadingLevel to bring it in afterwards; without that
    // assignment the intro would stay inactive.
    root.SetActive(false);
    roll.loadingLevel = root;
}

}  // namespace

// The lambda receives the template's root, adds the parts and points the tile's fields at them.
// The title and description stay blank because the template stands for no particular level.
engine::Prefab& CreateLevelTile(engine::Engine& engine) {
    return engine.CreateAsset<engine::Prefab>("LevelTile", [](engine::GameObject& root) {
        auto& button = root.AddComponent<engine::Button>();
        auto& tile = root.AddComponent<TowerDefense::UI::LevelSelectButton>();
        tile.m_Button = button;
        tile.titleDisplay = MakeText(root.transform(), "Title", "");
        tile.description = MakeText(root.transform(), "Description", "");
        // The order in the list follows the names: index 0 holds Star1 and index 2 holds Star3.
        for (int i = 0; i < 3; ++i) {
            tile.stars.emplace_back(
                engine::GameObject::Create("Star" + std::to_string(i + 1), &root.transform())
                    .AddComponent<engine::Image>());
        }
        // The lambda captures nothing, so it reaches the engine through Current(). The sprite is
        // found by name, so it must be registered under exactly this name before the lambda runs.
        tile.starAchieved = engine::Engine::Current().FindAsset<engine::Sprite>("StarAchieved");
        button.onClick.AddListener(tile, &TowerDefense::UI::LevelSelectButton::ButtonClicked);
    });
}

// Has the same two components as the level tile, but none of the LevelSelectButton's fields are
// assigned and the button gets no listener. Code that handles both kinds of tile can't count on
// the stars, the texts or m_Button being set here.
engine::Prefab& CreateLockedTile(engine::Engine& engine) {
    return engine.CreateAsset<engine::Prefab>("LockedTile", [](engine::GameObject& root) {
        root.AddComponent<engine::Button>();
        root.AddComponent<TowerDefense::UI::LevelSelectButton>();
        MakeText(root.transform(), "Title", "Locked");
    });
}

// Only registers the builders; the scenes' objects are created when a builder is run. The two
// lambdas each capture their own copy of assets, so they don't depend on the caller's object
// staying alive. BuildIntro needs no assets and is passed as it is.
void RegisterMenus(engine::Engine& engine, const Assets& assets) {
    engine.RegisterScene(kSplashScene, [assets] { BuildSplash(assets); });
    engine.RegisterScene(kMainMenuScene, [assets] { BuildMainMenu(assets); });
    engine.RegisterScene(kIntroScene, BuildIntro);
}

}  // namespace scenes
