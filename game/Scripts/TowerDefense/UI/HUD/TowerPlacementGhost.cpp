/*
 * Moves the ghost model during placement and swaps its material by whether the spot is valid.
 * Initialize collects the renderers, so it has to run before Move can change their look. Move sets
 * the target, and Update glides towards it. m_ValidPos is cleared by Initialize and by showing a
 * hidden ghost, which makes the next Move jump.
 */
#include "Scripts/TowerDefense/UI/HUD/TowerPlacementGhost.h"

#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"

#include "engine/core/GameObject.h"

namespace TowerDefense::UI::HUD {
namespace {

// Takes the object's own renderers first, then recurses into each child.
void CollectRenderers(engine::GameObject& object,
                      std::vector<engine::Ref<engine::Renderer>>& renderers) {
    for (engine::Renderer* renderer : object.GetComponents<engine::Renderer>())
        renderers.emplace_back(*renderer);
    for (int i = 0; i < object.transform().childCount(); ++i)
        CollectRenderers(object.transform().GetChild(i).gameObject(), renderers);
}

}  // namespace

void TowerPlacementGhost::Initialize(Towers::Tower& tower) {
    // Cleared first, so initializing again does not list renderers twice.
    m_MeshRenderers.clear();
    CollectRenderers(gameObject(), m_MeshRenderers);
    m_Controller = tower;
    if (GameUI* ui = GameUI::instance())
        ui->SetupRadiusVisualizer(tower, &transform());
    m_GhostCollider = GetComponent<engine::Collider>();
    m_MoveVel = {};
    m_ValidPos = false;
}

void TowerPlacementGhost::Hide() {
    gameObject().SetActive(false);
}

void TowerPlacementGhost::Show() {
    if (gameObject().activeSelf())
        return;
    gameObject().SetActive(true);
    // Speed left from before hiding would otherwise carry into the next glide.
    m_MoveVel = {};
    m_ValidPos = false;
}

void TowerPlacementGhost::Move(engine::Vector3 worldPosition, engine::Quaternion rotation,
                               bool validLocation) {
    m_TargetPosition = worldPosition;
    if (!m_ValidPos) {
        // The first move after showing jumps; later ones glide.
        m_ValidPos = true;
        transform().set_position(m_TargetPosition);
    }
    // Rotation applies at once; only the position glides.
    transform().set_rotation(rotation);
    // If the chosen material is unset, the first slot is emptied instead of keeping the former
    // look.
    engine::Material* look = validLocation ? material.get() : invalidPositionMaterial.get();
    for (const engine::Ref<engine::Renderer>& renderer : m_MeshRenderers) {
        if (!renderer)
            continue;
        if (renderer->sharedMaterials.empty())
            renderer->sharedMaterials.resize(1);
        renderer->sharedMaterials.front() =
            look ? engine::Ref<engine::Material>(*look) : engine::Ref<engine::Material>();
    }
}

void TowerPlacementGhost::Update() {
    const engine::Vector3 position = transform().position();
    // The distance is squared, so 0.01 means 0.1 units: at 0.2 away (0.04) the ghost keeps
    // gliding, at 0.05 away (0.0025) it rests.
    if ((position - m_TargetPosition).sqrMagnitude() > 0.01f) {
        transform().set_position(
            engine::Vector3::SmoothDamp(position, m_TargetPosition, m_MoveVel, dampSpeed));
    } else {
        m_MoveVel = {};
    }
}

}  // namespace TowerDefense::UI::HUD
