/*
 * Shows one roster entry at a time and sells unlocks and upgrades for it. The private index i
 * names the entry on display; stepping moves it, and Refresh redraws the page from the entry's
 * upgrade asset and its lock preference. Purchases check the price and the balance before they
 * change anything, then call Refresh so the page shows the new state. The choice and the unlocks
 * live in preferences, the balances in the save-data manager.
 */
#include "Scripts/MyScripts/ObjectSelector.h"

#include "Scripts/Core/Economy/SaturatingMath.h"
#include "Scripts/MyScripts/PurchasePopups.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>

namespace {

using engine::PlayerPrefs;
using TowerDefense::Game::GameManager;

// Looked up at each purchase and not stored; callers give up on nullptr, before any price is
// charged.
GameManager* SaveData() {
    GameManager* save = GameManager::instance();
    if (!save)
        engine::Log::Error(
            "[UI] The object selector needs the save-data manager, which is missing");
    return save;
}

}  // namespace

void ObjectUpgrades::InitalizedStats() {
    // The current value is passed as the default, so without a stored key an upgrade made in
    // memory survives this call, which Refresh repeats.
    TopSpeed = PlayerPrefs::GetFloat("TopSpeed", TopSpeed);
    Acceleration = PlayerPrefs::GetFloat("Acceleration", Acceleration);
    Braking = PlayerPrefs::GetFloat("Braking", Braking);
    Durability = PlayerPrefs::GetFloat("Durability", Durability);
    // With the default stats and no stored keys, Durability gets there first: 4 + 6 upgrades = 10,
    // while TopSpeed is 8, Acceleration 7 and Braking 9.
    if (TopSpeed == 10 || Acceleration == 10 || Braking == 10 || Durability == 10)
        FullyUpgraded = true;
}

void ObjectUpgrades::OnUpgrade() {
    if (FullyUpgraded)
        return;
    // Prices run 100, 200, 400 and so on. The caller must have charged the old price already,
    // since it is replaced here.
    UpgradePrice = Core::Economy::DoublePrice(UpgradePrice);
    TopSpeed += 1;
    Acceleration += 1;
    Braking += 1;
    Durability += 1;
}

void ObjectSelector::Start() {
    const int count = static_cast<int>(Object.size());
    if (count == 0) {
        engine::Log::Warning(fmt::format("[UI] {} has no objects to show", DebugName()));
        return;
    }
    int chosen = PlayerPrefs::GetInt(ObjectName, 0);
    if (chosen < 0 || chosen >= count) {
        engine::Log::Warning(fmt::format(
            "[UI] The stored \"{}\" {} is not one of the {} objects; the first one is taken",
            ObjectName, chosen, count));
        chosen = 0;
    }
    // Only the in-game object follows the stored choice; the page itself opens on entry 0, where i
    // starts.
    if (engine::GameObject* inGame =
            Object[static_cast<std::size_t>(chosen)].ObjectToSelectInGame.get())
        inGame->SetActive(true);
    PlayerPrefs::SetInt(LockKey(0), 1);  // the first entry is always free
    PlayerPrefs::Save();
    Refresh();
}

std::string ObjectSelector::LockKey(int index) const {
    // With ObjectName "Car", entry 2 is kept under "LockedCar2". A non-zero value there means
    // unlocked.
    return "Locked" + ObjectName + std::to_string(index);
}

// Returns a pointer into the vector, good only until Object is resized.
ObjectToSelect* ObjectSelector::Current() {
    if (i < 0 || i >= static_cast<int>(Object.size())) {
        engine::Log::Warning(fmt::format("[UI] {} has no object to show", DebugName()));
        return nullptr;
    }
    return &Object[static_cast<std::size_t>(i)];
}

void ObjectSelector::Refresh() {
    ObjectToSelect* entry = Current();
    if (!entry)
        return;
    ObjectUpgrades& stats = *entry->UpgradeScriptableObject;
    // Must run before the widgets are filled: it may change the stats and set FullyUpgraded, which
    // the price text reads.
    stats.InitalizedStats();
    UnlockPlayerText->set_text(std::to_string(entry->ObjectUnlockPrice));
    TopSpeed->set_value(stats.TopSpeed);
    Acceleration->set_value(stats.Acceleration);
    Braking->set_value(stats.Braking);
    Durability->set_value(stats.Durability);
    UpgradePriceText->set_text(
        stats.FullyUpgraded ? "FULL" : "Upgrade  " + std::to_string(stats.UpgradePrice));

    // A key never written reads as 0, so an entry counts as locked until it is bought.
    const bool unlocked = PlayerPrefs::GetInt(LockKey(i)) != 0;
    PlayBtn->SetActive(unlocked);
    UpgradeBtn->SetActive(unlocked);
    UnlockPlayerBtn->SetActive(!unlocked);
    UnlockPlayerText->gameObject().SetActive(!unlocked);
}

void ObjectSelector::Step(int by) {
    const int count = static_cast<int>(Object.size());
    if (count == 0) {
        engine::Log::Warning(fmt::format("[UI] {} has no objects to step through", DebugName()));
        return;
    }
    i += by;
    // Wraps around at both ends: with three entries, 2 + 1 = 3 becomes 0, and 0 - 1 = -1 becomes
    // 2.
    if (i >= count)
        i = 0;
    if (i < 0)
        i = count - 1;
    mc->SetAllMaterials(*Object[static_cast<std::size_t>(i)].material);
    Refresh();
}

void ObjectSelector::ShowNextObject() {
    Step(1);
}

void ObjectSelector::ShowPreviousObject() {
    Step(-1);
}

void ObjectSelector::UnlockPlayer() {
    ObjectToSelect* entry = Current();
    if (!entry)
        return;
    GameManager* save = SaveData();
    if (!save)
        return;
    const int price = entry->ObjectUnlockPrice;
    // A price that IsPayable turns down ends the purchase before the balance is looked at.
    if (!Purchases::IsPayable(price, fmt::format("object {} of \"{}\"", i, ObjectName)))
        return;
    if (save->coinsCurrency() < price) {
        Purchases::AskShopOrBack(*mainMenu, Purchases::kNotEnoughCoins);
        return;
    }
    // Reached only when the coins suffice. Refresh comes after both writes, so it finds the entry
    // unlocked, and listeners run last and see the finished purchase.
    PlayerPrefs::SetInt(LockKey(i), 1);
    PlayerPrefs::Save();
    save->set_coinsCurrency(save->coinsCurrency() - price);
    Refresh();
    OnObjectUnlock.Invoke();
}

void ObjectSelector::SelectPlayerToPlay() {
    PlayerPrefs::SetInt(ObjectName, i);
    PlayerPrefs::Save();
}

void ObjectSelector::UpGradeObject() {
    Upgrade();
    // Logs the state after the attempt, whether or not the upgrade was bought.
    if (ObjectToSelect* entry = Current())
        engine::Log::Info(entry->UpgradeScriptableObject->FullyUpgraded ? "True" : "False");
}

void ObjectSelector::Upgrade() {
    ObjectToSelect* entry = Current();
    if (!entry)
        return;
    ObjectUpgrades& stats = *entry->UpgradeScriptableObject;
    // Checked before the balance, so a full entry never costs gems.
    if (stats.FullyUpgraded) {
        Purchases::AskShopOrBack(*mainMenu, Purchases::kFullyUpgraded);
        return;
    }
    GameManager* save = SaveData();
    if (!save)
        return;
    const int price = stats.UpgradePrice;
    if (!Purchases::IsPayable(price,
                              fmt::format("the upgrade of object {} of \"{}\"", i, ObjectName)))
        return;
    // Gems, though the popup speaks of coins.
    if (save->gemsCurrency() < price) {
        Purchases::AskShopOrBack(*mainMenu, Purchases::kNotEnoughCoins);
        return;
    }
    // Charges the price read above; OnUpgrade then doubles it for the next purchase.
    save->set_gemsCurrency(save->gemsCurrency() - price);
    stats.OnUpgrade();
    Refresh();
}
