/*
 * Runs a roster of characters: browsing them, unlocking them for coins or gems, and raising four
 * abilities for coins. The index i selects the character on display and is also the suffix of its
 * preference keys, which hold the upgrade prices and the unlock flag. Start seeds those keys once.
 * Buttons then step through the roster or buy, and each completed purchase saves, redraws through
 * Initialize and raises UpdateCurrency, in that order.
 */
#include "Scripts/MyScripts/PlayerUpgrades.h"

#include "Scripts/Core/Economy/SaturatingMath.h"
#include "Scripts/MyScripts/PurchasePopups.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Tween.h"

#include <fmt/format.h>

namespace {

using engine::PlayerPrefs;
using TowerDefense::Game::GameManager;

void ShowPrice(engine::Text& label, const engine::animal::FloatVar& ability,
               const std::string& key) {
    label.set_text(ability.Value() > 1000 ? "FULL" : std::to_string(PlayerPrefs::GetInt(key, 0)));
}

// Logs a missing manager itself, so callers only have to return on nullptr.
GameManager* SaveData() {
    GameManager* save = GameManager::instance();
    if (!save)
        engine::Log::Error("[UI] The roster needs the save-data manager, which is missing");
    return save;
}

}  // namespace

void PlayerUpgrades::Start() {
    if (Character.empty()) {
        engine::Log::Warning(fmt::format("[UI] {} has no characters to show", DebugName()));
        return;
    }
    nameField->set_text(Character[0].PlayerNames);
    desField->set_text(Character[0].PlayerDes);
    // Seeds the prices and locks a single time. Later starts skip the loop, which would otherwise
    // undo every raised price and unlock.
    if (PlayerPrefs::GetInt("FirstOpen") == 0) {
        for (std::size_t k = 0; k < Character.size(); ++k) {
            const std::string index = std::to_string(k);
            PlayerPrefs::SetInt("HealthPrice" + index, 250);
            PlayerPrefs::SetInt("StaminaPrice" + index, 210);
            PlayerPrefs::SetInt("AttackPrice" + index, 270);
            PlayerPrefs::SetInt("RegenerateRatePrice" + index, 300);
            PlayerPrefs::SetInt("RegenerateTimePrice" + index, 350);
            PlayerPrefs::SetInt("LockedPlayer" + index, 0);
        }
        PlayerPrefs::SetInt("FirstOpen", 1);
    }
    // Has to follow the loop, which writes 0 for character 0 along with the rest. It runs at each
    // start.
    PlayerPrefs::SetInt("LockedPlayer0", 1);  // the first animal is always free
    PlayerPrefs::Save();
    Initialize();

    int selected = PlayerPrefs::GetInt("SelectedPlayer", 0);
    const int count = static_cast<int>(Character.size());
    // The number comes from preferences and may not fit this list; it must be in range before it
    // is used as a position.
    if (selected < 0 || selected >= count) {
        engine::Log::Warning(fmt::format(
            "[UI] The stored \"SelectedPlayer\" {} is not one of the {} characters; the first "
            "one is shown",
            selected, count));
        selected = 0;
    }
    ShowBody(selected, true);
}

// Returns a pointer into the vector, good only until Character is resized.
PlayerCharacters* PlayerUpgrades::Current() {
    if (i < 0 || i >= static_cast<int>(Character.size())) {
        engine::Log::Warning(fmt::format("[UI] {} has no character to show", DebugName()));
        return nullptr;
    }
    return &Character[static_cast<std::size_t>(i)];
}

// Redraws the whole page for the character at i from stored and live values and changes neither,
// so it can be called after any change. The ability variables and the widgets are dereferenced
// unchecked and must be set in scene data.
void PlayerUpgrades::Initialize() {
    PlayerCharacters* character = Current();
    if (!character)
        return;
    // Ties each key to a position in the list: character 2 uses "HealthPrice2". Reordering the
    // characters would hand their prices and unlocks to others.
    const std::string index = std::to_string(i);
    ShowPrice(*ShopHealthPriceText, *character->playerHealth, "HealthPrice" + index);
    ShowPrice(*ShopStaminaPriceText, *character->playerStamina, "StaminaPrice" + index);
    ShowPrice(*ShopAttackPriceText, *character->playerAttack, "AttackPrice" + index);
    ShowPrice(*ShopRegenerateRatePriceText, *character->playerRegenrateRate,
              "RegenerateRatePrice" + index);

    HealthSlider->SetValue(character->playerHealth->Value());
    StaminaSlider->SetValue(character->playerStamina->Value());
    AttackSlider->SetValue(character->playerAttack->Value());
    RegenerateRateSlider->SetValue(character->playerRegenrateRate->Value());

    nameField->set_text(character->PlayerNames);
    desField->set_text(character->PlayerDes);
    priceField->set_text(
        fmt::format("{}{}", character->playerUnlockPrice,
                    character->isUnlockByGems ? " GEMS TO UNLOCK" : " COINS TO UNLOCK"));

    // Non-zero means unlocked, whatever the key's name says.
    const bool unlocked = PlayerPrefs::GetInt("LockedPlayer" + index) != 0;
    // Play and unlock are opposites: one of the two buttons shows, and the price line goes with
    // the unlock button.
    PlayBtn->SetActive(unlocked);
    UnlockPlayerBtn->SetActive(!unlocked);
    priceField->gameObject().SetActive(!unlocked);
}

// Accepts an index outside the list or a character without a body and does nothing, so callers
// need no check of their own.
void PlayerUpgrades::ShowBody(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(Character.size()))
        return;
    if (engine::GameObject* body = Character[static_cast<std::size_t>(index)].body.get())
        body->SetActive(shown);
}

void PlayerUpgrades::Step(int by) {
    const int count = static_cast<int>(Character.size());
    if (count == 0) {
        engine::Log::Warning(fmt::format("[UI] {} has no characters to step through", DebugName()));
        return;
    }
    // The old body is hidden before i moves, since afterwards its index is lost and two bodies
    // would stay visible.
    ShowBody(i, false);
    i += by;
    // Wraps around at both ends: with four characters, 3 + 1 = 4 becomes 0, and 0 - 1 = -1 becomes
    // 3.
    if (i >= count)
        i = 0;
    if (i < 0)
        i = count - 1;
    Initialize();
    ShowBody(i, true);
}

void PlayerUpgrades::NextPlayer() {
    Step(1);
}

void PlayerUpgrades::PreviousPlayer() {
    Step(-1);
}

// The four upgrade methods differ only in price key, limit, variable and step; health grows by 10
// against a limit of 300. UpgradeAbility does the rest.
void PlayerUpgrades::UpgradeHealth() {
    if (PlayerCharacters* character = Current())
        UpgradeAbility("HealthPrice" + std::to_string(i), 300, *character->playerHealth, 10);
}

void PlayerUpgrades::UpgradeStamina() {
    if (PlayerCharacters* character = Current())
        UpgradeAbility("StaminaPrice" + std::to_string(i), 300, *character->playerStamina, 10);
}

void PlayerUpgrades::UpgradeAttack() {
    if (PlayerCharacters* character = Current())
        UpgradeAbility("AttackPrice" + std::to_string(i), 150, *character->playerAttack, 2);
}

void PlayerUpgrades::UpgradeRegenerateRate() {
    if (PlayerCharacters* character = Current()) {
        UpgradeAbility("RegenerateRatePrice" + std::to_string(i), 30,
                       *character->playerRegenrateRate, 1);
    }
}

// Sells one step of one ability: limit, save data, price and balance are tested in that order, and
// a failed test leaves everything unchanged.
void PlayerUpgrades::UpgradeAbility(const std::string& price, int max,
                                    engine::animal::FloatVar& ability, float UpgradeValue) {
    // The limit is tested before the step is added, so a health of exactly 300 can still be raised
    // to 310, and the next attempt is refused.
    if (ability.Value() > static_cast<float>(max)) {
        Purchases::AskShopOrBack(*mainMenu, Purchases::kFullyUpgraded);
        return;
    }
    GameManager* save = SaveData();
    if (!save)
        return;
    // A key that was never written gives 0, which goes to IsPayable like any other price.
    const int cost = PlayerPrefs::GetInt(price, 0);
    if (!Purchases::IsPayable(cost, fmt::format("the upgrade under \"{}\"", price)))
        return;
    if (save->coinsCurrency() < cost) {
        ShowNotEnoughCoins();
        return;
    }
    // All tests have passed by now. The new value, balance and price are set before Initialize,
    // which reads the ability and the price back for display.
    ability.SetValue(ability.Value() + UpgradeValue);
    save->set_coinsCurrency(save->coinsCurrency() - cost);
    // The next step costs twice as much: the seeded 250 for health becomes 500, then 1000.
    PlayerPrefs::SetInt(price, Core::Economy::DoublePrice(cost));
    PlayerPrefs::Save();
    Initialize();
    UpdateCurrency.Invoke();
}

void PlayerUpgrades::UnlockPlayer() {
    PlayerCharacters* character = Current();
    if (!character)
        return;
    GameManager* save = SaveData();
    if (!save)
        return;
    // One price field serves both currencies; isUnlockByGems decides which balance it is compared
    // with and taken from.
    const int price = character->playerUnlockPrice;
    if (!Purchases::IsPayable(price, fmt::format("the character '{}'", character->PlayerNames)))
        return;
    if (character->isUnlockByGems) {
        if (save->gemsCurrency() < price)
            return;  // too few gems: nothing is said
        PlayerPrefs::SetInt("LockedPlayer" + std::to_string(i), 1);
        save->set_gemsCurrency(save->gemsCurrency() - price);
    } else {
        if (save->coinsCurrency() < price) {
            ShowNotEnoughCoins();
            return;
        }
        PlayerPrefs::SetInt("LockedPlayer" + std::to_string(i), 1);
        save->set_coinsCurrency(save->coinsCurrency() - price);
    }
    // Both branches meet here after payment. The refusals above return early, so they neither save
    // nor raise UpdateCurrency.
    PlayerPrefs::Save();
    Initialize();
    UpdateCurrency.Invoke();
}

void PlayerUpgrades::SelectPlayerToPlay() {
    PlayerPrefs::SetInt("SelectedWolf", i);
    PlayerPrefs::Save();
    Initialize();
}

void PlayerUpgrades::InfoButtonClicked() {
    PlayerCharacters* character = Current();
    if (!character)
        return;
    // The callbacks capture their own Ref to the menu, so they don't depend on this component when
    // a button is pressed. Both answers just go back.
    const engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> menu = mainMenu;
    Purchases::Ask(
        *mainMenu, character->PlayerDes, "OK", "BACK", [menu] { menu->Back(); },
        [menu] { menu->Back(); });
}

void PlayerUpgrades::ToggleUpgradeMenu() {
    upgradeActive = !upgradeActive;
    // The menu is scaled to 1 or 0 and not deactivated; the flag flips first, so a second press
    // during the tween heads the other way.
    engine::ScaleTo(*UpgradeMenu, upgradeActive ? 1.0f : 0.0f, 1.0f, engine::Ease::InOutExpo);
}

void PlayerUpgrades::UpgradeBody(int index) {
    const int count = static_cast<int>(Character.size());
    if (index < 0 || index >= count) {
        engine::Log::Warning(
            fmt::format("[UI] {}: UpgradeBody({}) names no character of the {}; nothing is shown",
                        DebugName(), index, count));
        return;
    }
    // Shows the body after the one named and hides none: with four characters, 1 shows 2, and 3
    // wraps to 0.
    ShowBody(index + 1 == count ? 0 : index + 1, true);
}

void PlayerUpgrades::ShowNotEnoughCoins() {
    Purchases::AskShopOrBack(*mainMenu, Purchases::kNotEnoughCoins);
}
