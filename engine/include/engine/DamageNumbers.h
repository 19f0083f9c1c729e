#pragma once
// A stand-in for the floating damage-number package: a template that shows a number rising from
// a point of the world and fading over its lifetime, after which the number goes. Nothing is
// drawn: the number is a shown text label under a canvas of its own.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace engine {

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
    /// scene with a canvas and a label.
    GameObject& Spawn(Vector3 position, float number) const;
};

/// A number spawned from a template: it rises and fades on game time, then destroys its object.
class FloatingNumber : public Component {
public:
    Ref<Text> label;
    float lifetime = 1;
    float rise = 1;

    void Start() override;
    void Update() override;

private:
    Vector3 m_From;
    float m_Age = 0;
};

}  // namespace engine
