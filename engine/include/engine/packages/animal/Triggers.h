#pragma once
// The animal character-controller package's triggers: attacks that change the stats of what
// they hit, and a proxy that raises its handlers when the tagged object enters.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/packages/animal/Stats.h"

#include <string>

namespace engine::animal {

/// An attack's reach: a character whose collider enters this object's trigger loses the
/// enemy stat modifier's value from that stat. The character's stats are those on the
/// collider's object or above it, else the first below it; the attacker's own are never hit.
class AttackTrigger : public Component {
public:
    StatModifier enemyStatModifier;

    void OnTriggerEnter(Collider& other) override;
};

/// Raises its bound handlers when a collider of the tagged object enters this object's trigger.
class TriggerProxy : public Component {
public:
    std::string tag = "Player";
    EventList<> OnTriggerEntered;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace engine::animal
