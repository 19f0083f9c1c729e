#pragma once
// A runner craft on offer: sits on each character template with its price and colour. Bought
// characters are remembered in the preference store under their name.

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

#include <string>

namespace _Vantrel {

class Character : public engine::Component {
public:
    /// The character's index; the carousel sets it.
    int characterSequenceNumber = 0;
    /// Upper-cased when created; also the preference key of its unlock.
    std::string characterName;
    /// Runner coins to unlock.
    int price = 0;
    bool isFree = false;
    /// The craft paints its trail and crash effect with it.
    engine::Color charColor;

    void Awake() override;

    bool IsUnlocked() const;
    /// Buys the character with runner coins unless it is unlocked already; false, changing
    /// nothing, when the coins do not reach its price.
    bool Unlock();
};

}  // namespace _Vantrel
