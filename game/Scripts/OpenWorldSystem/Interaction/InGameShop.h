#pragma once
// A shop place in the world: the animal walking in opens its panel and camera; each row sells
// an item for the shared coins and places a copy at the shop's spawn point.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/packages/animal/Variables.h"
#include "engine/ui/Graphics.h"

#include <string>
#include <vector>

class InGameShop : public engine::Component {
public:
    struct Item {
        std::string name;
        int price = 0;
        engine::Ref<engine::Sprite> itemIcon;
        engine::Ref<engine::Prefab> itemGameObject;
    };

    engine::Ref<engine::GameObject> shopUI;
    engine::Ref<engine::GameObject> itemContainer;
    engine::Ref<engine::Prefab> itemPrefab;
    engine::Ref<engine::GameObject> shopCamera;
    engine::Ref<engine::GameObject> purchaseCamera;
    engine::Ref<engine::GameObject> spawnPoint;
    engine::Ref<engine::animal::IntVar> coins;
    std::vector<Item> availableItems;

    void OpenShop();
    void CloseShop();

    /// An item bought, after the coins were paid and its copy placed.
    engine::Event<const Item&> itemBought;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void BuyItem(const Item& item);
};
