#pragma once
// A coin pickup: 2 coins, or 10 for a big one.

#include "engine/core/Component.h"

class Coin : public engine::Component {
public:
    bool isBigCoin = false;

    /// Bound to the pickup's trigger in scene data.
    void onCollectCoin();
};
