/*
 * Builds one row per item at start, then opens the panel when a collider tagged "Animal" enters
 * the trigger. A row's buy button leads to BuyItem, which takes the price from the shared coins,
 * places the copy, shows the purchase camera and raises itemBought last, so listeners see the
 * coins already reduced. Scene references are checked before use, so a shop without a camera or
 * panel still works with the rest.
 */
#include "InGameShop.h"

#include "Scripts/Core/Economy/SaturatingMath.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <fmt/format.h>

namespace {

/// The child of the row named `name`, with a component T, or nullptr with a warning.
template <class T>
T* RowPart(engine::GameObject& row, const char* name) {
    // Either a missing child or a child without the component ends in nullptr, and the caller then
    // leaves out that part of the row.
    engine::Transform* child = row.transform().Find(name);
    T* part = child ? child->gameObject().GetComponent<T>() : nullptr;
    if (!part)
        engine::Log::Warning(fmt::format("The shop's item row has no '{}'.", name));
    return part;
}

}  // namespace

void InGameShop::Start() {
    if (itemPrefab && itemContainer) {
        for (std::size_t i = 0; i < availableItems.size(); ++i) {
            const Item& item = availableItems[i];
            engine::GameObject& row = engine::Instantiate(*itemPrefab, &itemContainer->transform());
            if (auto* name = RowPart<engine::Text>(row, "ItemName"))
                name->set_text(item.name);
            if (auto* price = RowPart<engine::Text>(row, "ItemPrice"))
                price->set_text(std::to_string(item.price));
            if (auto* buy = RowPart<engine::Button>(row, "BuyButton")) {
                // The listener keeps the index, not a reference to the item, because the list may
                // change later; it sells whatever stands at that index when clicked, or nothing
                // past the end.
                buy->onClick.AddListener(*this, [i](InGameShop& shop) {
                    if (i < shop.availableItems.size())
                        shop.BuyItem(shop.availableItems[i]);
                });
            }
            if (auto* icon = RowPart<engine::Image>(row, "ItemIcon"))
                icon->sprite = item.itemIcon;
        }
    } else if (!availableItems.empty()) {
        engine::Log::Warning("InGameShop has no item row template or container: no rows.");
    }
    if (shopUI)
        shopUI->SetActive(false);
}

void InGameShop::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Animal"))
        OpenShop();
}

void InGameShop::OpenShop() {
    if (shopUI)
        shopUI->SetActive(true);
    if (shopCamera)
        shopCamera->SetActive(true);
}

// BuyItem leaves the purchase camera on, so closing has to switch off both cameras.
void InGameShop::CloseShop() {
    if (shopUI)
        shopUI->SetActive(false);
    if (shopCamera)
        shopCamera->SetActive(false);
    if (purchaseCamera)
        purchaseCamera->SetActive(false);
}

// At a price of 50, a player with 50 coins is refused and one with 51 keeps 1.
void InGameShop::BuyItem(const Item& item) {
    // Strictly more coins than the price.
    if (!coins || coins->Value() <= item.price)
        return;
    coins->SetValue(Core::Economy::SaturatingSubtract(coins->Value(), item.price));
    if (item.itemGameObject && spawnPoint)
        engine::Instantiate(*item.itemGameObject, &spawnPoint->transform());
    if (purchaseCamera)
        purchaseCamera->SetActive(true);
    if (itemBought.HasListeners())
        itemBought.Raise(item);
}
