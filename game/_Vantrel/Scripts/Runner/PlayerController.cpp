/*
 * Moves the craft along the tunnel each frame and turns its contacts into coins, score, speed or a
 * crash. Start gathers what later steps need: the tunnel and body sizes for the position limits,
 * the crash effect, and the short delay before isRun is set. Update then advances the craft only
 * while isRun is set, the hub is playing and m_Crashed is clear, with sideways input from
 * InputManager and modes and speeds from GameManager. A solid hit on an obstacle ends in Crash,
 * which raises PlayerDied and schedules the object's removal.
 */
#include "_Vantrel/Scripts/Runner/PlayerController.h"

#include "_Vantrel/Scripts/Runner/CameraController.h"
#include "_Vantrel/Scripts/Runner/Character.h"
#include "_Vantrel/Scripts/Runner/CoinManager.h"
#include "_Vantrel/Scripts/Runner/InputManager.h"
#include "_Vantrel/Scripts/Runner/RoadManager.h"
#include "_Vantrel/Scripts/Runner/RunnerHub.h"
#include "_Vantrel/Scripts/Runner/ScoreManager.h"
#include "_Vantrel/Scripts/Services/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rendering/Renderer.h"

#include <fmt/format.h>

#include <algorithm>

namespace _Vantrel {
namespace {

constexpr float kStartDelay = 0.1f;
constexpr float kRemoveDelay = 0.05f;

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void PlayerController::Awake() {
    if (!s_Instance)
        s_Instance = engine::Ref<PlayerController>(*this);
}

void PlayerController::OnEnable() {
    // The lambda holds a bare this, so the subscription is kept in m_StateChanged for OnDisable to
    // clear.
    m_StateChanged = GameManager::GameStateChanged.Subscribe(
        [this](GameState newState, GameState oldState) { OnGameStateChanged(newState, oldState); });
}

void PlayerController::OnDisable() {
    m_StateChanged = {};
}

void PlayerController::Start() {
    timeLast = 0;
    speed = 0;
    countItemSpeedUpTo = 0;

    const RoadManager* road = RoadManager::Instance();
    if (!road) {
        // A copy outside a tunnel (the carousel's) is only on show.
        set_enabled(false);
        return;
    }
    const Character* character = GetComponent<Character>();
    const engine::Color paint = character ? character->charColor : engine::Color{};
    if (!character)
        engine::Log::Error(fmt::format("{} carries no Character for its colour", DebugName()));

    if (engine::GameObject* effect = engine::GameObject::FindWithTag("ParticleSystem"))
        particle = effect->GetComponent<engine::ParticleSystem>();
    if (particle)
        particle->startColor = WithAlpha(paint, 1);
    else
        engine::Log::Error(
            fmt::format("{} found no crash effect tagged ParticleSystem", DebugName()));

    rigiBody = GetComponent<engine::Rigidbody>();
    if (transform().childCount() > 0) {
        if (const auto* body =
                transform().GetChild(0).gameObject().GetComponent<engine::Renderer>()) {
            // The first child stands for the body. Without a renderer there the sizes stay 0, and
            // the craft's centre may then reach the walls.
            const engine::Bounds bounds = body->bounds();
            sizeX = bounds.size.x;
            sizeY = bounds.size.y;
        }
    }
    sizeXRoad = road->tunnelWidth;
    sizeYRoad = road->tunnelHeight;
    if (GameManager* hub = RunnerHub(*this, m_NoHubLogged))
        speed = hub->minMoveSpeed;

    for (int i = 0; i < transform().childCount(); ++i) {
        if (auto* trail =
                transform().GetChild(i).gameObject().GetComponent<engine::TrailRenderer>()) {
            trail->startColor = WithAlpha(paint, 0.7f);
            trail->endColor = WithAlpha(paint, 0);
        }
    }
    // Until this sets isRun, Update moves and scores nothing, even if the hub is already playing.
    Invoke("DelayRun", kStartDelay, [this] { DelayRun(); });
}

void PlayerController::OnGameStateChanged(GameState newState, GameState) {
    if (newState != GameState::Playing || m_Crashed)
        return;
    rigiBody = GetComponent<engine::Rigidbody>();
    // Distance acceleration counts from here, so the craft begins at minMoveSpeed wherever it
    // stands when play starts.
    originalPosZ = transform().position().z;
    if (GameManager* hub = RunnerHub(*this, m_NoHubLogged))
        speed = hub->minMoveSpeed;
}

void PlayerController::Update() {
    if (m_Crashed || !isRun || !RunnerPlaying(*this, m_NoHubLogged))
        return;
    const GameManager& hub = *GameManager::Instance();
    const float z = transform().position().z;
    // With a step of 10 and prePosZ at 0, reaching z 10.4 scores once and the next award is due at
    // 20.4.
    if (hub.scoreMode() == ScoreMode::Distance && z - prePosZ >= hub.DistanceGetScore()) {
        if (ScoreManager* score = ScoreManager::Instance())
            score->AddScore(hub.PlusScore());
        prePosZ = z;
    }
    MoveByTouch();
}

// Call it only after RunnerPlaying has passed, as Update does: the hub is used here without a
// check.
void PlayerController::MoveByTouch() {
    const GameManager& hub = *GameManager::Instance();
    engine::Transform& self = transform();
    for (int i = 0; i < std::min(2, self.childCount()); ++i) {
        if (auto* renderer = self.GetChild(i).gameObject().GetComponent<engine::Renderer>()) {
            if (engine::Material* material = renderer->material())
                material->color = {1, 1, 1, 1};
        }
    }
    if (hub.AccelMode() == AccelerationMode::Distance) {
        // Recomputed from position each frame, not added up: with a minimum of 10 and an
        // accelIndex of 0.01, 500 units give 15, up to maxMoveSpeed.
        speed = std::clamp(hub.minMoveSpeed + (self.position().z - originalPosZ) * hub.accelIndex,
                           hub.minMoveSpeed, hub.maxMoveSpeed);
    }
    const float dt = engine::Time::deltaTime();
    // The step follows the craft's own facing, so a pitched craft also climbs or sinks; only the
    // sideways drag is added separately.
    engine::Vector3 position = self.position() + self.forward() * (dt * speed);
    const InputManager* input = InputManager::Instance();
    const float touchX = input ? input->touchX : 0;
    if (touchX != 0)
        position.x += touchX * dt * speed;
    // Half the craft's width from the side walls, its full height from floor and ceiling.
    const float limitX = std::max(0.0f, sizeXRoad / 2 - sizeX / 2);
    // In a tunnel 10 by 10, a craft 2 by 2 keeps x within 4 and y within 3 of zero. The floor of 0
    // holds an oversized craft at the middle and keeps the clamp's low bound from passing its high
    // one.
    const float limitY = std::max(0.0f, sizeYRoad / 2 - sizeY);
    position.x = std::clamp(position.x, -limitX, limitX);
    position.y = std::clamp(position.y, -limitY, limitY);
    self.set_position(position);
}

void PlayerController::OnCollisionEnter(engine::Collision& collision) {
    if (m_Crashed || !collision.gameObject().CompareTag("Enemy"))
        return;
    Crash();
}

void PlayerController::Crash() {
    // Set before PlayerDied goes out, so listeners already see crashed() as true and a further
    // contact cannot start a second crash.
    m_Crashed = true;
    Die();
    engine::Transform& self = transform();
    // Takes back about one frame of forward travel, 0.24 units at speed 12 and 0.02 s, before the
    // effect is placed at the craft's position.
    self.set_position(self.position() - engine::Vector3{0, 0, speed * engine::Time::deltaTime()});
    if (particle) {
        particle->transform().set_position(self.position());
        particle->Play();
    }
    Invoke("Remove", kRemoveDelay, [this] { engine::Destroy(gameObject()); });
    if (CameraController* camera = CameraController::Instance())
        camera->ShakeCamera();
}

void PlayerController::Die() {
    if (PlayerDied.HasListeners())
        PlayerDied.Raise();
}

// An obstacle's trigger counts as passing it and can add score or speed, while a solid collision
// with the same Enemy tag is the crash.
void PlayerController::OnTriggerEnter(engine::Collider& other) {
    if (m_Crashed)
        return;
    engine::GameObject& item = other.gameObject();
    if (item.CompareTag("ItemSpeedUp")) {
        engine::Destroy(item);
        ++countItemSpeedUpTo;
        timeLast = engine::Time::time();
    } else if (item.CompareTag("Gold")) {
        engine::Destroy(item);
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySound(sound->coin);
        if (CoinManager* coins = CoinManager::Instance())
            coins->AddCoins(1);
    } else if (item.CompareTag("Enemy")) {
        GameManager* hub = RunnerHub(*this, m_NoHubLogged);
        if (!hub)
            return;
        if (hub->scoreMode() == ScoreMode::Obstacle) {
            if (ScoreManager* score = ScoreManager::Instance())
                score->AddScore(1);
        }
        if (hub->AccelMode() == AccelerationMode::Obstacle) {
            // Unlike the distance mode this builds on the current speed: each obstacle passed adds
            // accelIndex until maxMoveSpeed is reached.
            speed = std::clamp(speed + hub->accelIndex, hub->minMoveSpeed, hub->maxMoveSpeed);
        }
    }
}

}  // namespace _Vantrel
