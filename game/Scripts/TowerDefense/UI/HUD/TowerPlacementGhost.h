#pragma once
// The ghost of a tower being placed: it jumps to its first spot, then glides after the pointer,
// and looks valid or invalid by its spot.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Renderer.h"

#include <vector>

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerPlacementGhost : public engine::Component {
public:
    /// Carried in the data; the range rings take their own height.
    engine::Ref<engine::GameObject> radiusVisualizer;
    float radiusVisualizerHeight = 0.02f;
    /// Smoothing time of the glide, in seconds.
    float dampSpeed = 0.075f;
    engine::Ref<engine::Material> material;
    engine::Ref<engine::Material> invalidPositionMaterial;

    /// The tower template being placed.
    Towers::Tower* controller() const { return m_Controller.get(); }
    engine::Collider* ghostCollider() const { return m_GhostCollider.get(); }

    virtual void Initialize(Towers::Tower& tower);
    virtual void Hide();
    /// Shows a hidden ghost, whose next move jumps; a shown ghost is left as it is.
    virtual void Show();
    virtual void Move(engine::Vector3 worldPosition, engine::Quaternion rotation,
                      bool validLocation);
    void Update() override;

private:
    engine::Ref<Towers::Tower> m_Controller;
    engine::Ref<engine::Collider> m_GhostCollider;
    std::vector<engine::Ref<engine::Renderer>> m_MeshRenderers;
    engine::Vector3 m_MoveVel{};
    engine::Vector3 m_TargetPosition{};
    bool m_ValidPos = false;
};

}  // namespace TowerDefense::UI::HUD
