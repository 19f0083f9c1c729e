#pragma once
// What lies in the tunnel: obstacles with their random look and spin, coins that bob and spin,
// the speed-item marker, and the palette that tints the fog and the scene's materials.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Color.h"

#include <vector>

namespace _Vantrel {

class ObstacleContrller : public engine::Component {
public:
    /// Moved onto the tunnel's centre line shortly after it spawns.
    bool isCenter = false;
    float scaleFrequency = 0;
    engine::Vector3 minScale{1, 1, 1};
    engine::Vector3 maxScale{2, 2, 2};
    bool randomRotationAtStart = false;
    engine::Vector3 minRotation{};
    engine::Vector3 maxRotation{};
    float rotationFrequency = 0;
    engine::Vector3 dirRotation{};
    float minSpeedRotation = 3;
    float maxSpeedRotaion = 6;
    float currentSpeedRotation = 0;
    bool isRotate = false;

    void Start() override;
    void Update() override;

private:
    engine::Routine CRMoveToCenter();
};

class CoinController : public engine::Component {
public:
    /// Ends the bobbing.
    bool stop = false;

    void Start() override;
    void GoUp();

private:
    engine::Routine CRBounce();
    engine::Routine CRSpin();
    engine::Routine CRGoUp();
};

/// Marks the speed item; the first one stays the instance.
class SpeedUptoItem : public engine::Component {
public:
    static SpeedUptoItem* Instance() { return s_Instance.get(); }

    float speedUpTo = 0;

    void Awake() override;

private:
    static inline engine::Ref<SpeedUptoItem> s_Instance;
};

enum class ColorMode { BaseOnFog = 0, UseDefault = 1, Random = 2 };

struct ObjectColorData {
    engine::Ref<engine::Material> material;
    engine::Color defaultColor;
    ColorMode colorMode = ColorMode::BaseOnFog;
};

/// Picks the run's colours: the fog from the palette, and each listed shared material by its
/// mode, so every object using it changes with it. The newest palette wins.
class ColorManager : public engine::Component {
public:
    static ColorManager* Instance() { return s_Instance.get(); }

    std::vector<ObjectColorData> ColorDataList;
    std::vector<engine::Color> listColor;

    void Awake() override;
    void Start() override;

private:
    static inline engine::Ref<ColorManager> s_Instance;
};

}  // namespace _Vantrel
