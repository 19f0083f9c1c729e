#pragma once
// The runner's tunnel: a chain of identical segments built when the scene starts, each with an
// obstacle or a coin, the segments the craft has left behind moved to the front with fresh
// contents, and a slowly swinging offset fed to the segments' material to make it bend.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/rendering/Renderer.h"

#include <vector>

namespace _Vantrel {

class RoadManager : public engine::Component {
public:
    /// The road of the scene: the newest one wins.
    static RoadManager* Instance() { return s_Instance.get(); }

    engine::Ref<engine::Prefab> partOfRoad;
    int lenghtRoad = 0;
    float tunnelWidth = 4;
    float tunnelHeight = 4;
    float posX = 0;
    float posY = 0;
    /// Where the next segment goes at the front of the chain.
    engine::Vector3 posBegin{};
    bool flagX = true;
    bool flagY = true;
    float timeLast = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void CreateRoad();
    void MovePosYTop();
    void MovePosYDow();

private:
    static inline engine::Ref<RoadManager> s_Instance;
    bool m_NoHubLogged = false;
};

/// One tunnel segment: its four walls, and the recycling to the front of the chain.
class PartOfRoadManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> bot;

    void Start() override;
    void FixedUpdate() override;

private:
    bool m_NoHubLogged = false;
};

/// A segment's floor: what lies on it (a coin or an obstacle) is its child.
class PlaneController : public engine::Component {
public:
    float timeLast = 0;
    std::vector<engine::Ref<engine::Prefab>> listEnemys;
    engine::Ref<engine::Prefab> coin;
    int maxInstanceEnemys = 0;

    void CreateItem();
    void CreateEnemy();
};

/// Feeds the road's bend offset to its renderer's own material.
class SetShaderForPartRoad : public engine::Component {
public:
    static constexpr const char* kOffsetProperty = "_OffSetV";

    float poX = 0;
    engine::Ref<engine::Renderer> meshRenderer;
    float OffShaderX = 0;
    float OffShaderY = 0;
    engine::Vector4 vector{};

    void Start() override;
    void Update() override;
};

}  // namespace _Vantrel
