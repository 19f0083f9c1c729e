/*
 * Gives the tunnel's objects their motion and the run its colours. An obstacle draws its look and
 * spin once in Start and then turns in Update, while a delayed routine may move it to the centre.
 * A coin runs its bob and spin routines side by side; GoUp ends the bob, lifts the coin, then
 * switches it off and hands it to the CoinManager. The palette is applied once, in Start, and
 * writes straight into the listed materials.
 */
#include "_Vantrel/Scripts/Runner/TunnelItems.h"

#include "_Vantrel/Scripts/Runner/CoinManager.h"
#include "_Vantrel/Scripts/Runner/RoadManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Lighting.h"

#include <fmt/format.h>

#include <algorithm>

namespace _Vantrel {
namespace {

using engine::Random;

// Each axis is drawn on its own, so the result is a point anywhere in the box between a and b, not
// on the line joining them. A scale drawn from (1, 1, 1) to (2, 2, 2) can be (1.2, 1.9, 1.5).
engine::Vector3 RandomBetween(engine::Vector3 a, engine::Vector3 b) {
    const float x = Random::Range(a.x, b.x);
    const float y = Random::Range(a.y, b.y);
    const float z = Random::Range(a.z, b.z);
    return {x, y, z};
}

void SetY(engine::Transform& transform, float y) {
    engine::Vector3 position = transform.position();
    position.y = y;
    transform.set_position(position);
}

constexpr float kBobHeight = 0.1f;
constexpr float kBobHalfPeriod = 0.5f;
constexpr float kSpinPerFrame = 2;
constexpr float kRiseHeight = 10;
constexpr float kRiseTime = 0.5f;
constexpr float kCentreDelay = 0.05f;

}  // namespace

void ObstacleContrller::Start() {
    if (randomRotationAtStart)
        transform().set_rotation(
            engine::Quaternion::Euler(RandomBetween(minRotation, maxRotation)));
    // The draw stays within 0.001 to 0.999, so a frequency of 0 never passes and a frequency of 1
    // always does. The spin test below relies on the same bounds.
    if (Random::Range(0.001f, 0.999f) <= scaleFrequency)
        transform().set_localScale(RandomBetween(minScale, maxScale));
    currentSpeedRotation = Random::Range(minSpeedRotation, maxSpeedRotaion);
    isRotate = Random::Range(0.001f, 0.999f) <= rotationFrequency;
    StartRoutine(CRMoveToCenter());
}

engine::Routine ObstacleContrller::CRMoveToCenter() {
    // isCenter is read only after this wait, so a spawner can still set it shortly after Start.
    co_await engine::Seconds(kCentreDelay);
    if (!isCenter)
        co_return;
    const RoadManager* road = RoadManager::Instance();
    // Without a road the height falls back to 4, which puts the obstacle at local y 2. Local z is
    // kept, so it stays at its place along the parent.
    const float height = road ? road->tunnelHeight : 4;
    const engine::Vector3 local = transform().localPosition();
    transform().set_localPosition({0, height / 2, local.z});
}

void ObstacleContrller::Update() {
    if (!isRotate)
        return;
    // Scaled by frame time, so the turn rate does not depend on the frame rate: speed 6 about (0,
    // 0, 1) over 0.02 s turns by 0.12.
    const engine::Vector3 turn = dirRotation * (currentSpeedRotation * engine::Time::deltaTime());
    transform().set_localRotation(transform().localRotation() * engine::Quaternion::Euler(turn));
}

void CoinController::Start() {
    StartRoutine(CRBounce());
    StartRoutine(CRSpin());
}

engine::Routine CoinController::CRBounce() {
    while (!stop) {
        // Read again for each full bob, so the coin bobs from wherever it stands by then. The way
        // down ends on startY, so the height does not creep.
        const float startY = transform().position().y;
        const float endY = startY + kBobHeight;
        for (int half = 0; half < 2; ++half) {
            const float from = half == 0 ? startY : endY;
            const float to = half == 0 ? endY : startY;
            float elapsed = 0;
            while (elapsed < kBobHalfPeriod) {
                // Checked before the height is written, so this routine no longer touches y once
                // CRGoUp has taken it over.
                if (stop)
                    co_return;
                elapsed += engine::Time::deltaTime();
                // The clamp makes the last step land on the target: 0.49 s plus a 0.03 s frame
                // gives a ratio of 1.04, which is cut to 1.
                SetY(transform(), from + (to - from) * std::min(1.0f, elapsed / kBobHalfPeriod));
                co_await engine::NextFrame{};
            }
        }
    }
}

engine::Routine CoinController::CRSpin() {
    while (true) {
        transform().set_localRotation(transform().localRotation() *
                                      engine::Quaternion::AngleAxis(kSpinPerFrame, {0, 1, 0}));
        co_await engine::NextFrame{};
    }
}

void CoinController::GoUp() {
    // Set before the rise starts, because CRBounce and CRGoUp both write the coin's height.
    stop = true;
    StartRoutine(CRGoUp());
}

engine::Routine CoinController::CRGoUp() {
    const float startY = transform().position().y;
    float elapsed = 0;
    while (elapsed < kRiseTime) {
        elapsed += engine::Time::deltaTime();
        SetY(transform(), startY + kRiseHeight * std::min(1.0f, elapsed / kRiseTime));
        co_await engine::NextFrame{};
    }
    // No wait follows, so the rest runs in this same step even though the object is now inactive.
    // The coin ends with its collider on, under the CoinManager if there is one.
    gameObject().SetActive(false);
    if (auto* collider = gameObject().GetComponent<engine::Collider>())
        collider->set_enabled(true);
    transform().set_position({0, 0, 0});
    if (CoinManager* store = CoinManager::Instance())
        transform().SetParent(&store->transform());
}

void SpeedUptoItem::Awake() {
    // A later item is left alone, just not registered.
    if (!s_Instance)
        s_Instance = engine::Ref<SpeedUptoItem>(*this);
}

void ColorManager::Awake() {
    // The newest replaces the older one, the reverse of the services that keep their first
    // instance.
    if (ColorManager* old = s_Instance.get(); old && old != this)
        engine::DestroyImmediate(old->gameObject());
    s_Instance = engine::Ref<ColorManager>(*this);
}

void ColorManager::Start() {
    // With no palette nothing is tinted, not even the entries that use their own default colour.
    if (listColor.empty()) {
        engine::Log::Error(fmt::format("{} has an empty palette", DebugName()));
        return;
    }
    const int count = static_cast<int>(listColor.size());
    // Drawn once and kept, so every BaseOnFog material matches the fog. The integer Range leaves
    // out its upper bound, so count itself is never an index.
    const engine::Color fog = listColor[static_cast<std::size_t>(Random::Range(0, count))];
    engine::RenderSettings::set_fogColor(fog);
    for (const ObjectColorData& entry : ColorDataList) {
        engine::Material* material = entry.material.get();
        if (!material)
            continue;
        switch (entry.colorMode) {
            case ColorMode::Random:
                material->color = listColor[static_cast<std::size_t>(Random::Range(0, count))];
                break;
            case ColorMode::UseDefault:
                material->color = entry.defaultColor;
                break;
            case ColorMode::BaseOnFog:
                material->color = fog;
                break;
        }
    }
}

}  // namespace _Vantrel
