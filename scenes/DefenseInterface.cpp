/*
 * Builds the tower-defense level's interface in two passes. CreateDefenseInterfaceAssets makes the
 * templates and writes a ghost into the first level of the library's towers; BuildDefenseInterface
 * then creates the scene objects and joins them by references. The tower panel, build info, range
 * rings and floating buttons are made first, because GameUI and the touch scheme are handed
 * references to them. Clicks travel the other way, from a button to a method of the component that
 * PlacedButton was given, so that component has to exist before its button.
 */
#include "DefenseInterface.h"
#include "DefenseTowers.h"

#include "MissionPause.h"
#include "Widgets.h"

#include "Scripts/Core/Camera/CameraRig.h"
#include "Scripts/TowerDefense/Input/TowerDefenseKeyboardMouseInput.h"
#include "Scripts/TowerDefense/Input/TowerDefenseTouchInput.h"
#include "Scripts/TowerDefense/Towers/Data/TowerLibrary.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/Towers/TowerLevel.h"
#include "Scripts/TowerDefense/UI/EndGameScreen.h"
#include "Scripts/TowerDefense/UI/HUD/BuildInfoUI.h"
#include "Scripts/TowerDefense/UI/HUD/BuildSidebar.h"
#include "Scripts/TowerDefense/UI/HUD/CurrencyUI.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"
#include "Scripts/TowerDefense/UI/HUD/PlayerBaseHealth.h"
#include "Scripts/TowerDefense/UI/HUD/TowerInfoDisplay.h"
#include "Scripts/TowerDefense/UI/HUD/TowerPlacementGhost.h"
#include "Scripts/TowerDefense/UI/HUD/TowerSpawnButton.h"
#include "Scripts/TowerDefense/UI/HUD/TowerUI.h"
#include "Scripts/TowerDefense/UI/HUD/WaveUI.h"
#include "Scripts/TowerDefense/UI/MovingCanvas.h"
#include "Scripts/TowerDefense/UI/PauseMenu.h"
#include "Scripts/TowerDefense/UI/RadiusVisualizerController.h"
#include "Scripts/TowerDefense/UI/TowerDefenseInputSchemeSwitcher.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Audio.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <algorithm>
#include <string>

namespace scenes {
namespace {

using namespace TowerDefense::UI::HUD;
using TowerDefense::UI::MovingCanvas;

// The towers' layers (DefenseTowers.cpp), and the ghost's own, which no cast looks for.
constexpr int kTowerLayer = 9;
// Repeats the number DefenseTowers.cpp gives the placement areas. Change both together, or
// GameUI's placement mask looks at a layer with no areas on it.
constexpr int kAreaLayer = 10;
// Has to stay clear of the bits in GameUI's three masks (0, 9 and 10), or the ghost under the
// pointer could be hit in place of what lies behind it.
constexpr int kGhostLayer = 11;

// The size of each button made through PlacedButton. The floating sets compute their width and
// offsets from it, but the end screen's step of 200 across and the tower panel's step of 100 down
// are written out, so a button wider than 200 or taller than 100 would overlap its neighbour
// there.
constexpr engine::Vector2 kButton{180, 80};

/// A button at `at` whose click calls `call` on `target` while it is there.
template <class Target, class F>
engine::Button& PlacedButton(engine::Transform& parent, const std::string& label,
                             engine::Vector2 at, Target& target, F call) {
    engine::Button& button = MakeButton(parent, label, target, call);
    PlaceOnScreen(button.gameObject(), at, kButton);
    return button;
}

// Makes the ghost template named after the tower, such as "ArcherGhost". The builder copies the
// size but only refers to the two materials, so they have to live for as long as it can run.
engine::Prefab& MakeGhost(engine::Engine& engine, const TowerDefense::Towers::Tower& tower,
                          engine::Material& valid, engine::Material& invalid) {
    // The longer side decides, so the sphere reaches both ends of an oblong footprint. The
    // Cannon's 2 by 1 cells give a size of two cells and so a radius of one cell.
    const float size =
        kDefenseCellSize * static_cast<float>(std::max(tower.dimensions.x, tower.dimensions.y));
    return engine.CreateAsset<engine::Prefab>(
        tower.towerName + "Ghost", [size, &valid, &invalid](engine::GameObject& root) {
            root.set_layer(kGhostLayer);
            // What a finger presses to drag the ghost.
            root.AddComponent<engine::SphereCollider>().radius = size / 2;
            root.AddComponent<engine::Renderer>();
            auto& ghost = root.AddComponent<TowerPlacementGhost>();
            // The ghost holds both materials, since the same object has to show a valid and an
            // invalid position.
            ghost.material = valid;
            ghost.invalidPositionMaterial = invalid;
        });
}

/// The labels of one tower level under `parent`.
TowerInfoDisplay& MakeInfo(engine::GameObject& parent) {
    // The display sits on the parent itself and its six labels are children that start empty. The
    // tower panel and the build info each get their own set, so text written to one leaves the
    // other alone.
    auto& info = parent.AddComponent<TowerInfoDisplay>();
    info.towerName = MakeText(parent.transform(), "TowerName", "");
    info.description = MakeText(parent.transform(), "Description", "");
    info.level = MakeText(parent.transform(), "Level", "");
    info.dps = MakeText(parent.transform(), "Dps", "");
    info.upgradeCost = MakeText(parent.transform(), "UpgradeCost", "");
    info.sellPrice = MakeText(parent.transform(), "SellPrice", "");
    return info;
}

TowerUI& BuildTowerPanel() {
    engine::GameObject& panel = engine::GameObject::Create("TowerPanel");
    panel.AddComponent<engine::Canvas>();
    auto& ui = panel.AddComponent<TowerUI>();
    // The panel follows its tower; only its buttons take pointers.
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.raycastTarget = false;
    ui.panelRectTransform = rect;
    // The labels and both buttons have to be assigned before the prices are moved at the end,
    // because those moves go through these references.
    ui.towerInfoDisplay = MakeInfo(panel);
    ui.upgradeDescription = MakeText(panel.transform(), "UpgradeDescription", "");
    ui.upgradeButton =
        PlacedButton(panel.transform(), "Upgrade", {160, 50}, ui, &TowerUI::UpgradeButtonClick);
    ui.sellButton =
        PlacedButton(panel.transform(), "Sell", {160, -50}, ui, &TowerUI::SellButtonClick);
    // Each price stands on its button, so it reads as what the button takes or pays and hides
    // with it (the upgrade's at the top level).
    ui.towerInfoDisplay->upgradeCost->transform().SetParent(&ui.upgradeButton->transform());
    ui.towerInfoDisplay->sellPrice->transform().SetParent(&ui.sellButton->transform());
    return ui;
}

BuildInfoUI& BuildBuildInfo() {
    engine::GameObject& panel = engine::GameObject::Create("BuildInfo");
    panel.AddComponent<engine::Canvas>();
    auto& info = panel.AddComponent<BuildInfoUI>();
    info.towerInfoDisplay = MakeInfo(panel);
    return info;
}

/// A floating set of buttons kept beside the ghost; the touch scheme shows and moves it.
MovingCanvas& BuildFloatingButtons(const std::string& name) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<engine::Canvas>();
    auto& content = object.AddComponent<engine::RectTransform>();
    // Two buttons and the gap between them: 2 * 180 + 20 = 380 wide and 80 high. The 20 matches
    // the 10 on either side of the middle in the offsets that BuildDefenseInterface gives the
    // buttons.
    content.size = {2 * kButton.x + 20, kButton.y};
    content.raycastTarget = false;
    auto& canvas = object.AddComponent<MovingCanvas>();
    canvas.content = content;
    // Above the ghost, so it stays in sight.
    canvas.offset = {0, 140};
    return canvas;
}

void BuildReadouts() {
    engine::GameObject& hud = engine::GameObject::Create("LevelHud");
    hud.AddComponent<engine::Canvas>();
    auto& currency = hud.AddComponent<CurrencyUI>();
    currency.display = MakeText(hud.transform(), "Currency", "");
    auto& health = hud.AddComponent<PlayerBaseHealth>();
    health.display = MakeText(hud.transform(), "BaseHealth", "");
    engine::GameObject& waves = engine::GameObject::Create("Waves", &hud.transform());
    waves.AddComponent<engine::Canvas>();
    auto& waveUI = waves.AddComponent<WaveUI>();
    waveUI.display = MakeText(waves.transform(), "Wave", "");
    waveUI.waveFillImage =
        engine::GameObject::Create("WaveBar", &waves.transform()).AddComponent<engine::Image>();
}

void BuildEndScreen() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject& root = engine::GameObject::Create("EndGameScreen");
    auto& canvas = root.AddComponent<engine::Canvas>();
    auto& screen = root.AddComponent<TowerDefense::UI::EndGameScreen>();
    screen.endGameCanvas = canvas;
    // The jingles are looked up by name, not created here, so they have to be among the engine's
    // assets before the interface is built. The same holds for the star sprite below.
    screen.victorySound = engine.FindAsset<engine::AudioClip>("victory-jingle");
    screen.defeatSound = engine.FindAsset<engine::AudioClip>("defeat-jingle");
    screen.audioSource = root.AddComponent<engine::AudioSource>();
    screen.background = root.AddComponent<engine::Image>();
    screen.winBackgroundColor = {0.2f, 0.6f, 0.3f, 1};
    screen.loseBackgroundColor = {0.6f, 0.2f, 0.2f, 1};
    screen.endGameMessageText = MakeText(root.transform(), "Title", "");

    screen.scorePanel =
        MakeScorePanel(root.transform(), engine.FindAsset<engine::Sprite>("StarAchieved"));

    // The three buttons stand 200 apart, from 760 to 1160, which leaves 20 between buttons 180
    // wide.
    PlacedButton(root.transform(), "Main Menu", {760, 300}, screen,
                 &TowerDefense::UI::EndGameScreen::GoToMainMenu);
    PlacedButton(root.transform(), "Restart", {960, 300}, screen,
                 &TowerDefense::UI::EndGameScreen::RestartLevel);
    auto& next = PlacedButton(root.transform(), "Next Level", {1160, 300}, screen,
                              &TowerDefense::UI::EndGameScreen::GoToNextLevel);
    // The screen keeps a canvas on this button's own object, not the button, which gives it a
    // handle on Next Level apart from Main Menu and Restart.
    screen.nextLevelButton = next.gameObject().AddComponent<engine::Canvas>();
}

}  // namespace

// The library has to hold its towers before this call. The ghosts are written into the level
// templates it hands out, so a tower added afterwards gets none.
DefenseInterfaceAssets CreateDefenseInterfaceAssets(
    engine::Engine& engine, TowerDefense::Towers::Data::TowerLibrary& library) {
    DefenseInterfaceAssets assets;
    // One pair of materials serves the ghosts of all the towers, so a change of colour here shows
    // on each of them. The alpha of 0.5 makes them half transparent.
    auto& valid = engine.CreateAsset<engine::Material>("GhostValid");
    valid.color = {0.3f, 0.9f, 0.3f, 0.5f};
    auto& invalid = engine.CreateAsset<engine::Material>("GhostInvalid");
    invalid.color = {0.9f, 0.2f, 0.2f, 0.5f};
    // The tower templates leave their ghosts to the interface: each first level's template gets
    // one of its footprint.
    for (TowerDefense::Towers::Tower* tower : library.Towers()) {
        // A null entry in the library, or a tower without a first level, is skipped and gets no
        // ghost.
        if (TowerDefense::Towers::TowerLevel* first = tower ? tower->LevelTemplate(0) : nullptr)
            first->towerGhostPrefab = MakeGhost(engine, *tower, valid, invalid);
    }
    assets.towerButton =
        &engine.CreateAsset<engine::Prefab>("TowerButton", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>().size = {200, 110};
            auto& buy = root.AddComponent<engine::Button>();
            auto& button = root.AddComponent<TowerSpawnButton>();
            button.buyButton = buy;
            button.buttonText = MakeText(root.transform(), "Price", "");
            button.towerIcon =
                engine::GameObject::Create("Icon", &root.transform()).AddComponent<engine::Image>();
            button.energyIcon = engine::GameObject::Create("Energy", &root.transform())
                                    .AddComponent<engine::Image>();
            button.energyDefaultColor = {1, 0.85f, 0.2f, 1};
            button.energyInvalidColor = {0.5f, 0.5f, 0.5f, 1};
            // The listener is added inside the builder, where the button and the component it
            // calls belong to the same root.
            buy.onClick.AddListener(button, &TowerSpawnButton::OnClick);
        });
    assets.ring = &engine.CreateAsset<engine::Prefab>(
        "RangeRing", [](engine::GameObject& root) { root.AddComponent<engine::Renderer>(); });
    return assets;
}

// Both pointers in `assets` are dereferenced without a check, and a default DefenseInterfaceAssets
// holds nulls, so pass what CreateDefenseInterfaceAssets returned.
void BuildDefenseInterface(const DefenseInterfaceAssets& assets, Core::Camera::CameraRig& rig) {
    auto& rings = engine::GameObject::Create("RangeRings")
                      .AddComponent<TowerDefense::UI::RadiusVisualizerController>();
    rings.radiusVisualizerPrefab = *assets.ring;
    // A quarter turn about x brings the xy plane onto the level's ground, the xz plane.
    rings.localEuler = {90, 0, 0};

    TowerUI& towerPanel = BuildTowerPanel();
    BuildInfoUI& buildInfo = BuildBuildInfo();
    // The two sets are made empty and filled further down: the touch scheme needs references to
    // them, and their buttons need the touch scheme as the target of their clicks.
    MovingCanvas& confirm = BuildFloatingButtons("ConfirmButtons");
    MovingCanvas& invalid = BuildFloatingButtons("InvalidButtons");

    // The controller and the schemes that drive it share one object; the switcher comes last.
    engine::GameObject& object = engine::GameObject::Create("GameUI");
    auto& ui = object.AddComponent<GameUI>();
    // Each mask is a set of bits, one a layer: 1 << 10 is 1024 for the areas, 1 << 9 is 512 for
    // the towers and 1 << 0 is 1 for layer 0. Assigning the bare layer number would select other
    // layers, as 10 is bits 1 and 3.
    ui.placementAreaMask.value = 1 << kAreaLayer;
    ui.towerSelectionLayer.value = 1 << kTowerLayer;
    ui.ghostWorldPlacementMask.value = 1 << 0;
    ui.radiusVisualizerController = rings;
    ui.towerUI = towerPanel;
    ui.buildInfoUI = buildInfo;
    object.AddComponent<TowerDefense::Input::TowerDefenseKeyboardMouseInput>().cameraRig = rig;
    auto& touch = object.AddComponent<TowerDefense::Input::TowerDefenseTouchInput>();
    touch.cameraRig = rig;
    touch.confirmationButtons = confirm;
    touch.invalidButtons = invalid;
    object.AddComponent<TowerDefense::UI::TowerDefenseInputSchemeSwitcher>();

    using TowerDefense::Input::TowerDefenseTouchInput;
    // Half a button plus 10 puts Confirm at -100 and Cancel at 100. Their centres are 200 apart,
    // so 20 stays free between them.
    PlacedButton(confirm.transform(), "Confirm", {-(kButton.x / 2 + 10), 0}, touch,
                 &TowerDefenseTouchInput::OnTowerPlacementConfirmation);
    // Both sets get Cancel at the same offset, so it keeps its place beside the ghost whichever
    // set is shown. The invalid set has no Confirm and leaves that half empty.
    for (MovingCanvas* canvas : {&confirm, &invalid}) {
        PlacedButton(canvas->transform(), "Cancel", {kButton.x / 2 + 10, 0}, touch,
                     &TowerDefenseTouchInput::Cancel);
    }

    // The build sidebar down the right edge, a button a tower.
    engine::GameObject& sidebarObject = engine::GameObject::Create("BuildSidebar");
    sidebarObject.AddComponent<engine::Canvas>();
    sidebarObject.transform().set_position({1800, 900, 0});
    // The y axis points up, as the floating sets' offset of 140 above the ghost shows, so the
    // negative spacing runs the buttons down from 900. Its 130 goes with the button template's
    // height of 110; a taller template needs a larger step.
    sidebarObject.AddComponent<engine::LayoutGroup>().spacing = {0, -130};
    sidebarObject.AddComponent<BuildSidebar>().towerSpawnButton = *assets.towerButton;

    BuildReadouts();
    // The menu comes before its button, which needs it as the target of the click. The button has
    // an object and canvas of its own, so it does not hang on whether the menu is shown.
    TowerDefense::UI::PauseMenu& pause = BuildPauseMenu(false);
    engine::GameObject& pauseButton = engine::GameObject::Create("PauseButton");
    pauseButton.AddComponent<engine::Canvas>();
    PlacedButton(pauseButton.transform(), "Pause", {100, 1020}, pause,
                 &TowerDefense::UI::PauseMenu::Pause);
    BuildEndScreen();
}

}  // namespace scenes
