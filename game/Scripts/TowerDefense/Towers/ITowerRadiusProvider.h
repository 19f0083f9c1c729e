#pragma once
// What the range rings ask of an affector that has a range.

#include "engine/ui/Color.h"

namespace TowerDefense::Targetting {
class Targetter;
}

namespace TowerDefense::Towers {

class ITowerRadiusProvider {
public:
    virtual ~ITowerRadiusProvider() = default;
    virtual float effectRadius() const = 0;
    virtual engine::Color effectColor() const = 0;
    virtual Targetting::Targetter* targetter() const = 0;
};

}  // namespace TowerDefense::Towers
