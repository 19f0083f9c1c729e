/*
 * Builds a row of tunnel segments along z and keeps it running ahead of the craft. RoadManager's
 * posBegin is the shared cursor: CreateRoad moves it on for each segment built, and each
 * PartOfRoadManager takes its value and moves it on when its segment is recycled. Both paths fill
 * the segment's floor through its PlaneController. Separately, RoadManager::Update swings posX,
 * which each SetShaderForPartRoad copies to its material every frame.
 */
#include "_Vantrel/Scripts/Runner/RoadManager.h"

#include "_Vantrel/Scripts/Runner/PlayerController.h"
#include "_Vantrel/Scripts/Runner/RunnerHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

namespace _Vantrel {
namespace {

/// Segments nearer the start than this stay empty, so the craft starts in a clear tunnel.
constexpr int kEmptySegments = 6;
constexpr float kBuiltSpacing = 10;
/// Recycled segments sit a little closer together than built ones.
constexpr float kRecycledSpacing = 9.97f;
/// How far behind the craft a segment may fall before it goes to the front.
constexpr float kRecycleDistance = 20;
constexpr float kBendLimit = 20;
constexpr float kBendInterval = 0.03f;

/// Puts a new copy under `parent` at a world position.
engine::GameObject& PlaceUnder(const engine::Prefab& prefab, engine::Vector3 position,
                               engine::Transform& parent) {
    engine::GameObject& copy =
        engine::Instantiate(prefab, position, engine::Quaternion::identity());
    // The world position is kept while parenting, so the copy stays at the given coordinates
    // wherever the parent stands.
    copy.transform().SetParent(&parent, true);
    return copy;
}

/// The segment's floor plane (its first child), or nullptr after a log line.
PlaneController* FloorOf(engine::GameObject& segment) {
    PlaneController* plane = nullptr;
    if (segment.transform().childCount() > 0)
        plane = segment.transform().GetChild(0).gameObject().GetComponent<PlaneController>();
    if (!plane)
        engine::Log::Error(fmt::format("Tunnel segment '{}' has no floor plane as its first child",
                                       segment.name()));
    return plane;
}

/// A coin or an obstacle on the floor, by a roll against the hub's coin frequency.
void Fill(PlaneController& plane, float roll, float coinFrequency) {
    // With a frequency of 0.3, a roll of 0.25 gives a coin and 0.8 an obstacle. The callers roll
    // over different ranges: up to 1.01 when building and up to 0.99 when recycling, so a
    // frequency of 1 makes every recycled roll a coin.
    if (roll <= coinFrequency)
        plane.CreateItem();
    else
        plane.CreateEnemy();
}

}  // namespace

void RoadManager::Awake() {
    // The older road is destroyed on the spot, before this one registers, so the two do not go on
    // sharing the scene.
    if (RoadManager* old = s_Instance.get(); old && old != this)
        engine::DestroyImmediate(old->gameObject());
    s_Instance = engine::Ref<RoadManager>(*this);
}

void RoadManager::Start() {
    // The first segment lies at z -5; after 20 built segments the cursor stands at 195, where the
    // first recycled one will go.
    posBegin = {0, 0, -5};
    CreateRoad();
}

void RoadManager::CreateRoad() {
    posX = static_cast<float>(engine::Random::Range(-20, 20));
    posY = 5;
    if (!partOfRoad) {
        engine::Log::Error(fmt::format("{} has no segment template", DebugName()));
        return;
    }
    // Without a hub the road is still built, only with empty floors, because the coin frequency
    // comes from the hub.
    GameManager* hub = RunnerHub(*this, m_NoHubLogged);
    for (int i = 0; i < lenghtRoad; ++i) {
        engine::GameObject& segment = engine::Instantiate(
            *partOfRoad, posBegin, engine::Quaternion::identity(), &transform());
        segment.set_name(fmt::format("partOfRoad_{}", i));
        if (i >= kEmptySegments && hub) {
            const float roll = engine::Random::Range(0.0f, 1.01f);
            if (PlaneController* plane = FloorOf(segment))
                Fill(*plane, roll, hub->coinFrequency);
        }
        posBegin.z += kBuiltSpacing;
    }
}

void RoadManager::Update() {
    if (!RunnerPlaying(*this, m_NoHubLogged))
        return;
    const float now = engine::Time::time();
    // Steps are spaced by this interval, but each moves posX by a single frame's delta. At 60
    // frames a second every second frame steps, by about 0.017, so the bend drifts roughly half a
    // unit per second.
    if (now - timeLast <= kBendInterval)
        return;
    timeLast = now;
    const float step = engine::Time::deltaTime();
    // flagX true means posX is rising. When it falls past -20 the flag flips and the next block
    // runs in the same call, taking the step back at once.
    if (!flagX) {
        posX -= step;
        if (posX < -kBendLimit)
            flagX = true;
    }
    if (flagX) {
        posX += step;
        if (posX > kBendLimit)
            flagX = false;
    }
}

void RoadManager::MovePosYTop() {
    // posY is not clamped here; flagY only records that the bound was passed, and choosing the
    // direction is left to the caller.
    posY += engine::Time::deltaTime();
    if (posY > 3)
        flagY = true;
}

void RoadManager::MovePosYDow() {
    posY -= engine::Time::deltaTime();
    if (posY < -4)
        flagY = false;
}

void PartOfRoadManager::Start() {
    // The instance is registered in Awake, so a road that wakes together with this segment is
    // already there by Start.
    const RoadManager* road = RoadManager::Instance();
    if (!road) {
        engine::Log::Error(fmt::format("{} found no road", DebugName()));
        return;
    }
    // Walls sit half the tunnel's size from the segment's centre: a width of 4 puts them at x -2
    // and 2.
    const float w = road->tunnelWidth / 2, h = road->tunnelHeight / 2;
    if (left)
        left->transform().set_localPosition({-w, 0, 0});
    if (right)
        right->transform().set_localPosition({w, 0, 0});
    if (top)
        top->transform().set_localPosition({0, h, 0});
    if (bot)
        bot->transform().set_localPosition({0, -h, 0});
}

void PartOfRoadManager::FixedUpdate() {
    if (!RunnerPlaying(*this, m_NoHubLogged))
        return;
    // Dereferencing is sound only because RunnerPlaying has just returned true, which requires an
    // existing hub.
    GameManager& hub = *GameManager::Instance();
    PlayerController* craft = hub.playerController.get();
    RoadManager* road = RoadManager::Instance();
    if (!craft || !road)
        return;
    engine::Transform& self = transform();
    engine::Vector3 position = self.position();
    // With the craft at z 100, a segment at 80 stays and one at 79.9 is moved.
    if (craft->transform().position().z - position.z <= kRecycleDistance)
        return;
    position.z = road->posBegin.z;
    self.set_position(position);
    if (PlaneController* plane = FloorOf(gameObject())) {
        engine::Transform& floor = plane->transform();
        // Only child 0 is removed, so the floor should carry its coin or obstacle as its sole
        // child. The floor may also be bare, as the first segments are.
        if (floor.childCount() > 0)
            engine::Destroy(floor.GetChild(0).gameObject());
        Fill(*plane, engine::Random::Range(0.0f, 0.99f), hub.coinFrequency);
    }
    // The cursor moves on only after this segment has taken its place, so another segment recycled
    // in the same step gets the next place and not the same one.
    road->posBegin.z += kRecycledSpacing;
}

void PlaneController::CreateItem() {
    if (!coin) {
        engine::Log::Error(fmt::format("{} has no coin template", DebugName()));
        return;
    }
    // These are world coordinates around the tunnel's axis at x 0 and y 0; only z is taken from
    // the floor.
    const float y = engine::Random::Range(-0.2f, 0.5f);
    const float x = engine::Random::Range(-1.0f, 1.0f);
    engine::GameObject& item = PlaceUnder(*coin, {x, y, transform().position().z}, transform());
    item.set_name(item.name() + "object");
}

void PlaneController::CreateEnemy() {
    if (listEnemys.empty()) {
        engine::Log::Error(fmt::format("{} has no obstacle templates", DebugName()));
        return;
    }
    const RoadManager* road = RoadManager::Instance();
    const float w = road ? road->tunnelWidth : 4, h = road ? road->tunnelHeight : 4;
    // The upper bound is exclusive for integers, so k is a valid index; the empty list was turned
    // away above.
    const int k = engine::Random::Range(0, static_cast<int>(listEnemys.size()));
    // Half a unit is kept free at each wall: a width of 4 gives x from -1.5 to 1.5.
    const float x = engine::Random::Range(0.5f - w / 2, w / 2 - 0.5f);
    const float y = engine::Random::Range(0.5f - h / 2, h / 2 - 0.5f);
    const engine::Prefab* enemy = listEnemys[static_cast<std::size_t>(k)].get();
    if (!enemy) {
        engine::Log::Error(fmt::format("{} obstacle template {} is missing", DebugName(), k));
        return;
    }
    engine::GameObject& obstacle =
        PlaceUnder(*enemy, {x, y, transform().position().z}, transform());
    obstacle.set_name(fmt::format("Enemy_{}", k));
}

void SetShaderForPartRoad::Start() {
    meshRenderer = GetComponent<engine::Renderer>();
    OffShaderX = -20;
}

void SetShaderForPartRoad::Update() {
    const RoadManager* road = RoadManager::Instance();
    if (!road)
        return;
    // All segments read the same offset whatever the game state, so they bend alike, and hold
    // their bend while the road's Update is idle.
    OffShaderX = road->posX;
    OffShaderY = road->posY;
    vector = {road->posX, road->posY, 0, 0};
    if (meshRenderer) {
        if (engine::Material* material = meshRenderer->material())
            material->SetVector(kOffsetProperty, vector);
    }
}

}  // namespace _Vantrel
