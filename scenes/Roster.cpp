// The animals: the roster and coats pages of the menu, and the animal a play scene starts
// with.

#include "Roster.h"

#include "Assets.h"
#include "SceneNames.h"
#include "Widgets.h"

#include "Scripts/MyScripts/LoadMaterial.h"
#include "Scripts/MyScripts/ObjectEnabler.h"
#include "Scripts/MyScripts/ObjectSelector.h"
#include "Scripts/MyScripts/PlayerUpgrades.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "Scripts/Vesk/Player/PlayerUpgrades.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::animal::FloatVar;

// Creates the asset and gives it its starting value in one go. It is called while the roster's
// assets are made and not when a page or scene is built, so an ability raised later is not set
// back by opening a scene.
FloatVar& Variable(engine::Engine& engine, const std::string& name, float value) {
    auto& variable = engine.CreateAsset<FloatVar>(name);
    variable.SetValue(value);
    return variable;
}

// The table rows are filled by position, so the order of the fields matters, above all among the
// four floats at the end. The object name is also the start of the variables' names: GreyWolf
// gives GreyWolfHealth, which starts at 200.
struct AnimalData {
    const char* object;
    const char* name;
    const char* description;
    int unlockPrice;
    bool byGems;
    float health, stamina, attack, regenerateRate;
};

// The row number of an animal is used throughout: the roster page, the wolves of a play scene and
// the names on the badge are listed in this order, and the idle clip is picked by it. Add new
// animals at the end, or the existing ones change their numbers.
constexpr AnimalData kAnimals[] = {
    {"GreyWolf", "Grey Wolf", "A steady hunter of the forest paths.", 0, false, 200, 100, 10, 2},
    {"TimberWolf", "Timber Wolf", "Broad and tireless, at home among the pines.", 60, false, 220,
     110, 12, 2},
    {"ArcticWolf", "Arctic Wolf", "Swift over snow, and slow to tire in the cold.", 20, true, 190,
     130, 11, 3},
};

// The name is used to build asset and object names: Ember gives CoatEmber, CoatEmberStats and
// WornEmber, so two coats must not share one.
struct CoatData {
    const char* name;
    int unlockPrice;
    engine::Color color;
};

// The first coat is the one the wolves and the cub are built with, and it costs nothing. The order
// is that of the material lists below, so moving a row changes which coat a given number means.
constexpr CoatData kCoats[] = {
    {"Ash", 0, {0.55f, 0.55f, 0.55f, 1}},
    {"Ember", 10, {0.7f, 0.3f, 0.15f, 1}},
    {"Frost", 250, {0.9f, 0.95f, 1, 1}},
};

// The five floats run in the same order as the names of youngAbilities: attack, health,
// regeneration rate, regeneration time, stamina. In the first row that reads 10, 200, 2, 10, 100.
struct LevelData {
    const char* description;
    int cost;
    float attack, health, regenerateRate, regenerateTime, stamina;
};

// Abilities are the full values at that level, not additions to the one before. Regeneration time
// goes down, 10, 9, 8, while the other four rise.
constexpr LevelData kYoungLevels[] = {
    {"A cub finding its feet.", 100, 10, 200, 2, 10, 100},
    {"A yearling that keeps up with the pack.", 250, 14, 240, 3, 9, 120},
    {"Nearly grown, and first to the kill.", 600, 18, 280, 4, 8, 140},
};

// Looked up by name, so the layer's number is not written down in this code and may change in the
// engine's setup.
int SelectionLayer() {
    return engine::LayerMask::NameToLayer(kCharacterSelectionLayer);
}

/// A button that plays the menu's click sound, then calls `call` on `target`, while the target
/// is there.
template <class Target, class F>
engine::Button& ClickButton(engine::Transform& parent, const std::string& label, MenuRef menu,
                            Target& target, F call) {
    // The menu and the call are copied into the handler, since it runs long after this function
    // has returned.
    return MakeButton(parent, label, target, [menu, call](auto& clicked) {
        menu->ButtonClickSound();
        // With std::invoke the call may be a member function, as for most of the buttons, or a
        // lambda or plain function taking the target, as for the upgrades.
        std::invoke(call, clicked);
    });
}

/// A labelled slider row; returns the slider.
engine::Slider& SliderRow(engine::Transform& parent, const std::string& label, float max) {
    // The slider is a direct child of the row, next to its label. BuildRosterPage counts on this
    // when it goes from the slider to its parent to add a price and a button to the same row.
    GameObject& row = GameObject::Create(label + "Row", &parent);
    MakeText(row.transform(), "Label", label);
    auto& slider = GameObject::Create("Slider", &row.transform()).AddComponent<engine::Slider>();
    slider.maxValue = max;
    return slider;
}

// The texts start empty and are filled by the page's UpdateTexts, so anything that spends coins or
// gems has to see that it is called.
void AddCurrencyTexts(Core::UI::SimpleMainMenuPage& page) {
    page.coinsCurrencyText = MakeText(page.transform(), "Coins", "");
    page.gemsCurrencyText = MakeText(page.transform(), "Gems", "");
}

/// A badge that names the animal in play.
GameObject& MakeBadge() {
    GameObject& badge = GameObject::Create("AnimalBadge");
    badge.AddComponent<engine::Canvas>();
    return badge;
}

// The list is taken by value and moved in, so a caller can write it in place in braces. A stat
// made with a variable passes 0 as its own number, as the value is kept in the variable.
engine::animal::Stats& AddStats(GameObject& animal, std::vector<engine::animal::Stat> stats) {
    auto& list = animal.AddComponent<engine::animal::Stats>();
    list.stats = std::move(stats);
    return list;
}

}  // namespace

// Fills the data that both menu pages and both kinds of play animal are built from. As they share
// these variables and materials, a change made in the menu is seen in the play scene without being
// copied.
RosterAssets CreateRosterAssets(engine::Engine& engine) {
    RosterAssets roster;
    for (const AnimalData& a : kAnimals) {
        const std::string object = a.object;
        roster.animals.push_back({object, a.name, a.description, a.unlockPrice, a.byGems,
                                  &Variable(engine, object + "Health", a.health),
                                  &Variable(engine, object + "Stamina", a.stamina),
                                  &Variable(engine, object + "Attack", a.attack),
                                  &Variable(engine, object + "RegenerateRate", a.regenerateRate)});
    }
    // These belong to no animal: they hold what the ability sliders show at the moment. One set is
    // enough because the page shows one animal at a time; they are 0 until PlayerUpgrades fills
    // them.
    roster.healthShown = &Variable(engine, "HealthSlider", 0);
    roster.staminaShown = &Variable(engine, "StaminaSlider", 0);
    roster.attackShown = &Variable(engine, "AttackSlider", 0);
    roster.regenerateRateShown = &Variable(engine, "RegenerateRateSlider", 0);

    for (const CoatData& c : kCoats) {
        const std::string name = c.name;
        auto& material = engine.CreateAsset<engine::Material>("Coat" + name);
        material.color = c.color;
        roster.coats.push_back({name, c.unlockPrice, &material,
                                &engine.CreateAsset<ObjectUpgrades>("Coat" + name + "Stats")});
    }

    // The position in this list is the meaning: 0 attack, 1 health, 2 regeneration rate, 3
    // regeneration time, 4 stamina. The level assets below and BuildYoungAnimal pick them by these
    // numbers, so reordering the names means changing both. They stay at 0 until a level is
    // applied.
    for (const char* ability : {"Attack", "Health", "RegenerateRate", "RegenerateTime", "Stamina"})
        roster.youngAbilities.push_back(&Variable(engine, std::string("Cub") + ability, 0));
    // Assets are numbered from 1, so row 0 becomes CubLevel1 and the last row CubLevel3.
    for (std::size_t k = 0; k < std::size(kYoungLevels); ++k) {
        const LevelData& l = kYoungLevels[k];
        auto& level = engine.CreateAsset<Vesk::Player::Data::PlayerLevelData>(
            "CubLevel" + std::to_string(k + 1));
        level.description = l.description;
        level.upgradeDescription = l.description;
        level.cost = l.cost;
        // Half the cost in whole numbers: 250 gives 125. An odd cost would be rounded down.
        level.sell = l.cost / 2;
        level.attackValue = l.attack;
        level.healthValue = l.health;
        level.regenerateRateValue = l.regenerateRate;
        level.regenerateTimeValue = l.regenerateTime;
        level.staminaValue = l.stamina;
        // The levels all point at the same five variables, so applying one replaces the values of
        // the level before: going from the first to the second turns attack from 10 into 14, not
        // 24.
        level.attackFloatVar = roster.youngAbilities[0];
        level.healthFloatVar = roster.youngAbilities[1];
        level.regenerateRateFloatVar = roster.youngAbilities[2];
        level.regenerateTimeFloatVar = roster.youngAbilities[3];
        level.staminaFloatVar = roster.youngAbilities[4];
        roster.youngLevels.push_back(&level);
    }
    return roster;
}

// The page shows one animal at a time. PlayerUpgrades holds the list and the choice, writes the
// abilities to the shown variables, and the sliders bound to those variables follow; the buttons
// do no more than call into it.
void BuildRosterPage(Core::UI::SimpleMainMenuPage& page, const Assets& assets, MenuRef menu) {
    const RosterAssets& data = assets.roster;
    engine::Transform& at = page.transform();
    AddCurrencyTexts(page);
    auto& roster = GameObject::Create("Roster", &at).AddComponent<PlayerUpgrades>();

    // The models stand on the layer the selection camera draws; each has its own idle clip.
    GameObject& models = GameObject::Create("Models", &at);
    for (std::size_t k = 0; k < data.animals.size(); ++k) {
        const RosterAnimal& animal = data.animals[k];
        GameObject& body = GameObject::Create(animal.object, &models.transform());
        body.set_layer(SelectionLayer());
        // The models are built switched off, leaving it to PlayerUpgrades to show the one chosen.
        body.SetActive(false);
        // Counts from 1, so the three animals use 1, 2 and 3 and none of them uses 0.
        body.AddComponent<engine::Animator>().SetInteger("AniIndex", static_cast<int>(k) + 1);
        // The ability variables themselves are handed over, the same ones BuildChosenAnimal gives
        // to the wolves' stats, so an upgrade bought here counts in play. The gems flag comes last
        // here, after the abilities, unlike in the table.
        roster.Character.push_back({body, animal.name, animal.description, animal.unlockPrice,
                                    *animal.health, *animal.stamina, *animal.attack,
                                    *animal.regenerateRate, animal.byGems});
    }

    roster.nameField = MakeText(at, "Name", "");
    roster.desField = MakeText(at, "Description", "");
    roster.priceField = MakeText(at, "UnlockPrice", "");
    ClickButton(at, "Previous", menu, roster, &PlayerUpgrades::PreviousPlayer);
    ClickButton(at, "Next", menu, roster, &PlayerUpgrades::NextPlayer);
    ClickButton(at, "Info", menu, roster, &PlayerUpgrades::InfoButtonClicked);
    // The page keeps the button's object and not the button, so that it can be shown or hidden as
    // a whole.
    roster.UnlockPlayerBtn =
        ClickButton(at, "Unlock", menu, roster, &PlayerUpgrades::UnlockPlayer).gameObject();
    roster.PlayBtn =
        ClickButton(at, "Select", menu, roster, &PlayerUpgrades::SelectPlayerToPlay).gameObject();
    ClickButton(at, "Abilities", menu, roster, &PlayerUpgrades::ToggleUpgradeMenu);

    // The ability panel starts shut.
    GameObject& panel = GameObject::Create("AbilityPanel", &at);
    // Shut means scaled to nothing, not switched off: the panel stays active and its sliders stay
    // bound to their variables while it cannot be seen.
    panel.transform().set_localScale(engine::Vector3::zero());
    roster.UpgradeMenu = panel.AddComponent<engine::RectTransform>();
    // Ties together what one row of the panel needs. The price is a pointer to the roster's own
    // field, so the loop can fill in the text it creates; the upgrade is a plain function, which
    // gives the four one type whatever the methods return.
    struct Row {
        const char* label;
        FloatVar* shown;
        engine::Ref<engine::Text>* price;
        void (*upgrade)(PlayerUpgrades&);
        float max;
    };
    // The last number is the end of the slider and leaves room for upgrades: a Grey Wolf's health
    // of 200 fills 200 / 320, or 62.5 %, and its attack of 10 fills 10 / 160, about 6 %.
    const Row rows[] = {
        {"Health", data.healthShown, &roster.ShopHealthPriceText,
         [](PlayerUpgrades& r) { r.UpgradeHealth(); }, 320},
        {"Stamina", data.staminaShown, &roster.ShopStaminaPriceText,
         [](PlayerUpgrades& r) { r.UpgradeStamina(); }, 320},
        {"Attack", data.attackShown, &roster.ShopAttackPriceText,
         [](PlayerUpgrades& r) { r.UpgradeAttack(); }, 160},
        {"Regeneration", data.regenerateRateShown, &roster.ShopRegenerateRatePriceText,
         [](PlayerUpgrades& r) { r.UpgradeRegenerateRate(); }, 32},
    };
    for (const Row& row : rows) {
        engine::Slider& slider = SliderRow(panel.transform(), row.label, row.max);
        // The row made by SliderRow, one step up from the slider.
        engine::Transform& line = *slider.transform().parent();
        auto& binding = slider.gameObject().AddComponent<engine::animal::FloatVarSlider>();
        binding.variable = row.shown;
        binding.slider = slider;
        *row.price = MakeText(line, "Price", "");
        // The function pointer is copied into the button's handler, so it does not matter that the
        // rows array ends with this function.
        ClickButton(line, std::string("Upgrade ") + row.label, menu, roster, row.upgrade);
    }
    // The same variables the rows were bound to above. Giving PlayerUpgrades others would leave
    // the sliders standing still.
    roster.HealthSlider = data.healthShown;
    roster.StaminaSlider = data.staminaShown;
    roster.AttackSlider = data.attackShown;
    roster.RegenerateRateSlider = data.regenerateRateShown;

    // Keeps the coins and gems on the page in step with what PlayerUpgrades spends.
    roster.UpdateCurrency.AddListener(page, &Core::UI::SimpleMainMenuPage::UpdateTexts);
    roster.mainMenu = menu;
}

// Works on three lists that run side by side in the order of the coats: the materials of the
// preview, the swatches and the entries of the selector. ObjectSelector steps through them and
// recolours the preview through the material changer.
void BuildCoatsPage(Core::UI::SimpleMainMenuPage& page, const Assets& assets, MenuRef menu) {
    const RosterAssets& data = assets.roster;
    engine::Transform& at = page.transform();
    AddCurrencyTexts(page);
    MakeText(at, "Subtitle", "Coats");

    // A wolf on the selection layer, recoloured as the coats go by.
    GameObject& preview = GameObject::Create("CoatPreview", &at);
    preview.set_layer(SelectionLayer());
    auto& renderer = preview.AddComponent<engine::Renderer>();
    // Puts the first coat in both of the renderer's slots, so the preview has a colour before the
    // selector has done anything.
    renderer.sharedMaterials.assign(2, data.coats.front().material);
    auto& changer = preview.AddComponent<engine::animal::MaterialChanger>();
    engine::animal::MaterialItem fur{"Fur", renderer, {}, 0};

    auto& selector = GameObject::Create("CoatSelector", &at).AddComponent<ObjectSelector>();
    GameObject& swatches = GameObject::Create("WornSwatches", &at);
    for (const Coat& coat : data.coats) {
        // Added in the same pass as the selector's entry, so number k means the same coat in both:
        // 1 is Ember here and in the selector.
        fur.materials.emplace_back(coat.material);
        // The swatch of the coat worn when the page opens.
        GameObject& swatch = GameObject::Create("Worn" + coat.name, &swatches.transform());
        swatch.AddComponent<engine::Image>().color = coat.material->color;
        swatch.SetActive(false);
        selector.Object.push_back({coat.material, swatch, coat.unlockPrice, coat.stats});
    }
    // Has to come after the loop: the item is moved away here, and materials added to it later
    // would not reach the changer.
    changer.materialList.push_back(std::move(fur));
    selector.mc = changer;

    ClickButton(at, "Previous", menu, selector, &ObjectSelector::ShowPreviousObject);
    ClickButton(at, "Next", menu, selector, &ObjectSelector::ShowNextObject);
    selector.UnlockPlayerText = MakeText(at, "UnlockPrice", "");
    selector.UnlockPlayerBtn =
        ClickButton(at, "Unlock", menu, selector, &ObjectSelector::UnlockPlayer).gameObject();
    selector.PlayBtn =
        ClickButton(at, "Wear", menu, selector, &ObjectSelector::SelectPlayerToPlay).gameObject();
    // The handler below runs long after this function, so it holds the page through an engine
    // reference of its own.
    const engine::Ref<Core::UI::SimpleMainMenuPage> pageRef(page);
    // The upgrade button's own label shows its price.
    engine::Button& upgrade =
        ClickButton(at, "Upgrade", menu, selector, [pageRef](ObjectSelector& upgrading) {
            upgrading.UpGradeObject();
            // Called here because the upgrade has no listener for it; unlocking refreshes the
            // texts through OnObjectUnlock further down.
            pageRef->UpdateTexts();
        });
    selector.UpgradeBtn = upgrade.gameObject();
    // Takes the button's first child for its label, so it depends on the order in which MakeButton
    // builds its children.
    selector.UpgradePriceText =
        upgrade.transform().GetChild(0).gameObject().GetComponent<engine::Text>();
    selector.TopSpeed = SliderRow(at, "Top Speed", 10);
    selector.Acceleration = SliderRow(at, "Acceleration", 10);
    selector.Braking = SliderRow(at, "Braking", 10);
    selector.Durability = SliderRow(at, "Durability", 10);
    selector.ObjectName = "WolfColor";
    // The texts are refreshed in any case; the sound is skipped where there is no SoundManager.
    selector.OnObjectUnlock.AddListener(page, [](Core::UI::SimpleMainMenuPage& shown) {
        shown.UpdateTexts();
        if (auto* sound = _Vantrel::SoundManager::Instance())
            sound->PlaySound(sound->unlock);
    });
    selector.mainMenu = menu;
}

// Builds the whole roster under the player, switched off, and leaves it to ObjectEnabler to turn
// on the one saved in the menu. The coat is handled apart from that, by LoadMaterial through the
// material changer.
void BuildChosenAnimal(GameObject& player, const Assets& assets) {
    const RosterAssets& data = assets.roster;
    auto& changer = player.AddComponent<engine::animal::MaterialChanger>();
    auto& enabler = player.AddComponent<ObjectEnabler>();
    // The badge's enabler below uses the same key, so the wolf and the name shown always come from
    // one choice.
    enabler.PlayerPrefStringOfTheObject = "SelectedWolf";
    for (const RosterAnimal& animal : data.animals) {
        GameObject& wolf = GameObject::Create(animal.object, &player.transform());
        wolf.SetActive(false);
        auto& renderer = wolf.AddComponent<engine::Renderer>();
        // The first coat is a starting point until LoadMaterial puts on the one that was chosen.
        renderer.sharedMaterials.assign(1, data.coats.front().material);
        engine::animal::MaterialItem item{animal.object, renderer, {}, 0};
        for (const Coat& coat : data.coats)
            item.materials.emplace_back(coat.material);
        // One item per animal, with the full list of coats in it, so the saved coat fits whichever
        // wolf is switched on.
        changer.materialList.push_back(std::move(item));
        // The abilities live in the roster's variables: what the menu raised, the wolf has.
        AddStats(wolf, {{"Health", 0, animal.health},
                        {"Stamina", 0, animal.stamina},
                        {"Attack", 0, animal.attack},
                        {"RegenerateRate", 0, animal.regenerateRate}});
        // Added in roster order, as the names on the badge are below; if the two orders differed,
        // the badge would name another animal.
        enabler.ObjectsToEnable.emplace_back(wolf);
    }
    // Added after the loop, when the changer already has an item for each wolf.
    player.AddComponent<LoadMaterial>().mc = changer;

    GameObject& badge = MakeBadge();
    auto& names = badge.AddComponent<ObjectEnabler>();
    names.PlayerPrefStringOfTheObject = "SelectedWolf";
    for (const RosterAnimal& animal : data.animals) {
        engine::Text& name = MakeText(badge.transform(), animal.object, animal.name);
        // Names start hidden like the wolves, and the enabler shows the matching one.
        name.gameObject().SetActive(false);
        names.ObjectsToEnable.emplace_back(name.gameObject());
    }
}

// There is a single cub and no saved choice, so no ObjectEnabler is needed and the cub stays
// switched on. Its abilities come from the level table: a level writes to the shared variables,
// and the cub's stats read the same variables.
void BuildYoungAnimal(GameObject& player, const Assets& assets) {
    const RosterAssets& data = assets.roster;
    auto& table = player.AddComponent<Vesk::Player::PlayerUpgrades>();
    for (Vesk::Player::Data::PlayerLevelData* level : data.youngLevels)
        table.levels.emplace_back(level);
    GameObject& cub = GameObject::Create("WolfCub", &player.transform());
    // The cub wears the first coat whatever was picked in the menu, as it has neither a material
    // changer nor a LoadMaterial.
    cub.AddComponent<engine::Renderer>().sharedMaterials.assign(1, data.coats.front().material);
    const std::vector<FloatVar*>& abilities = data.youngAbilities;
    // The numbers follow the order set in CreateRosterAssets; swapping two would, for example,
    // show stamina as health.
    AddStats(cub, {{"Attack", 0, abilities[0]},
                   {"Health", 0, abilities[1]},
                   {"RegenerateRate", 0, abilities[2]},
                   {"RegenerateTime", 0, abilities[3]},
                   {"Stamina", 0, abilities[4]}});
    // Left visible at once, since there is just one name to show.
    MakeText(MakeBadge().transform(), "WolfCub", "Wolf Cub");
}

}  // namespace scenes
