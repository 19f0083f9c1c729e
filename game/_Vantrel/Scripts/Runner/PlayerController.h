#pragma once
// The runner's craft: while the hub is Playing it flies forward, faster with distance or with
// obstacles passed, scores, slides sideways with the drag, collects coins and speed items and
// crashes into obstacles. A crash is handled once: the craft stops and ignores later contacts.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Effects.h"
#include "engine/ui/Color.h"

namespace _Vantrel {

enum class GameState;

enum class Direction {
    Left = 0,
    Right = 1,
    Down = 2,
    Up = 3,
    LeftTop = 4,
    LeftDown = 5,
    RightTop = 6,
    RightDow = 7,
    None = 8
};

class PlayerController : public engine::Component {
public:
    /// Raised when the craft crashes.
    static inline engine::Event<> PlayerDied;

    /// The first craft; later copies are left alone.
    static PlayerController* Instance() { return s_Instance.get(); }

    float speed = 0;
    engine::Ref<engine::ParticleSystem> particle;
    int countItemSpeedUpTo = 0;
    float timeLast = 0;
    engine::Ref<engine::Rigidbody> rigiBody;
    engine::Color color;
    float sizeX = 0;
    float sizeY = 0;
    float sizeXRoad = 0;
    float sizeYRoad = 0;
    Direction direction = Direction::None;
    float prePosZ = 0;
    float originalPosZ = 0;
    bool isRun = false;

    /// Whether it has crashed; it then moves and collects nothing more.
    bool crashed() const { return m_Crashed; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Die();
    void DelayRun() { isRun = true; }

private:
    void OnGameStateChanged(GameState newState, GameState oldState);
    void MoveByTouch();
    void Crash();

    static inline engine::Ref<PlayerController> s_Instance;

    bool m_Crashed = false;
    bool m_NoHubLogged = false;
    engine::Subscription m_StateChanged;
};

}  // namespace _Vantrel
