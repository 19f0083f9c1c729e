#pragma once
// A stand-in for the floating damage-number package: a template that shows a number rising from
// a point of the world and fading over its lifetime, after which the number goes. Nothing is
// drawn: the number is a shown text label under a canvas of its own. A number that has played
// out is switched off and shows the template's next one, so a busy fight makes no objects.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphics.h"

#include <vector>

namespace engine {

class FloatingNumber;
class GameObject;

class DamageNumber : public Asset {
public:
    /// Seconds of game time a number shows.
    float lifetime = 1;
    /// How far it rises over its lifetime.
    float rise = 1;
    Color color{1, 0.35f, 0.2f, 1};
    /// Shows the number as a loss, with a minus sign.
    bool asLoss = false;

    /// Shows `number` at the world point `position`: an object "DamageNumber" of the active
    /// scene with a canvas and a label, one that has played out when there is one.
    GameObject& Spawn(Vector3 position, float number) const;

private:
    friend class FloatingNumber;
    /// Numbers played out and switched off; those their scene took along read as missing.
    mutable std::vector<Ref<FloatingNumber>> m_PlayedOut;
};

/// A number spawned from a template: it rises and fades on game time, then goes back to its
/// template switched off (or, made without one, destroys its object).
class FloatingNumber : public Component {
public:
    Ref<Text> label;
    float lifetime = 1;
    float rise = 1;

    void Start() override;
    void Update() override;

private:
    friend class DamageNumber;
    const DamageNumber* m_Template = nullptr;
    Vector3 m_From;
    float m_Age = 0;
};

}  // namespace engine
