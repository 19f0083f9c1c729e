#pragma once
// The runner's follow camera: keeps its offset to the craft, clamped inside the tunnel, and
// shakes on a crash. It waits for the hub's craft, frame by frame, and starts waiting again
// when the carousel picks another character.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace _Vantrel {

class CameraController : public engine::Component {
public:
    /// The first camera; later copies are left alone.
    static CameraController* Instance() { return s_Instance.get(); }

    engine::Transform* playerTransform() const;
    engine::Vector3 velocity{};
    engine::Vector3 originalDistance{};
    float timeLast = 0;
    float smoothTime = 0.01f;
    float shakeDuration = 0.1f;
    float shakeAmount = 0.2f;
    float decreaseFactor = 0.3f;
    engine::Vector3 originalPos{};
    float currentShakeDuration = 0;
    float currentDistance = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    void ShakeCamera();
    void ChangeCharacter(int index);
    void FixPosition();
    bool shaking() const { return m_Shaking; }

private:
    engine::Routine CRWaitForPlayer();
    engine::Routine CRShake();

    static inline engine::Ref<CameraController> s_Instance;

    /// The craft followed; missing once it is destroyed.
    engine::Ref<engine::GameObject> m_Player;
    engine::RoutineHandle m_Wait{};
    bool m_Shaking = false;
    bool m_NoHubLogged = false;
    engine::Subscription m_ChangeCharacter;
};

}  // namespace _Vantrel
