#pragma once
// The tower-defense level's interface controller: the one authority on what the player is doing
// (nothing special, placing a tower with a ghost, paused, or done). It turns pointers into camera
// rays, moves the placement ghost over the placement areas, buys and places towers, and selects,
// upgrades and sells placed ones. Every operation checks that its state allows it and refuses
// otherwise with an invalid-operation error naming the rule. Paused and GameOver stop game time.

#include "Scripts/Core/Utilities/IntVector2.h"
#include "Scripts/Core/Utilities/Singleton.h"

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"

#include <optional>
#include <string_view>

namespace Core::Input {
class PointerInfo;
}
namespace Core::Health {
class DamageableBehaviour;
}
namespace TowerDefense::Towers {
class Tower;
}
namespace TowerDefense::Towers::Placement {
class IPlacementArea;
}
namespace TowerDefense::UI {
class RadiusVisualizerController;
}

namespace TowerDefense::UI::HUD {

class BuildInfoUI;
class TowerPlacementGhost;
class TowerUI;

/// One pointer event as the controller sees it.
struct UIPointer {
    Core::Input::PointerInfo* pointer = nullptr;
    /// The camera ray through the pointer's current position.
    engine::Ray ray;
    /// Filled once a placement-area cast hits.
    std::optional<engine::RaycastHit> raycast;
    bool overUI = false;
};

class GameUI : public Core::Utilities::Singleton<GameUI> {
public:
    enum class State { Normal = 0, Building = 1, Paused = 2, GameOver = 3, BuildingWithDrag = 4 };

    engine::LayerMask placementAreaMask;
    engine::LayerMask towerSelectionLayer;
    /// Where the ghost may rest away from every placement area.
    engine::LayerMask ghostWorldPlacementMask;
    float sphereCastRadius = 1;
    engine::Ref<RadiusVisualizerController> radiusVisualizerController;
    engine::Ref<TowerUI> towerUI;
    /// Optional.
    engine::Ref<BuildInfoUI> buildInfoUI;

    /// Raised after every state change with the old and the new state.
    engine::Event<State, State> stateChanged;
    /// Raised when a currency change makes the ghost's spot placeable.
    engine::Event<> ghostBecameValid;
    /// Raised with the new selection, or nullptr.
    engine::Event<Towers::Tower*> selectionChanged;
    /// Every time the ghost's spot turns placeable or not, for the trace.
    static inline engine::Event<GameUI&, bool> ghostValidityChanged;

    State state() const { return m_State; }
    /// Sets the state without any of SetState's effects.
    void set_state(State state) { m_State = state; }
    bool isBuilding() const { return IsBuildState(m_State); }
    Towers::Tower* currentSelectedTower() const { return m_CurrentSelectedTower.get(); }
    bool isTowerSelected() const { return static_cast<bool>(m_CurrentSelectedTower); }
    /// The live ghost, or nullptr.
    TowerPlacementGhost* currentGhost() const { return m_CurrentTower.get(); }

    static bool IsBuildState(State state) {
        return state == State::Building || state == State::BuildingWithDrag;
    }

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Any of the five states from any state but GameOver, which only leaving the scene ends;
    /// another value is refused before anything changes. Entering Paused or GameOver from a
    /// build state cancels the ghost first, and from Normal clears the selection; leaving Paused
    /// lets game time run again.
    void SetState(State newState);
    void Pause() { SetState(State::Paused); }
    void Unpause() { SetState(State::Normal); }
    void GameOver() { SetState(State::GameOver); }

    void SetToBuildMode(Towers::Tower* towerToBuild);
    void SetToDragMode(Towers::Tower* towerToBuild);
    void ChangeToDragMode();
    void ReturnToBuildMode();
    void CancelGhostPlacement();

    /// Buys the tower where the pointer is, when it is not over the interface.
    void TryPlaceTower(Core::Input::PointerInfo& pointerInfo);
    /// Buys where the pointer is: the fit at that cell is tested before anything is paid.
    void BuyTower(UIPointer& pointer);
    /// Buys where the ghost stands.
    void BuyTower();
    /// Places the tower at the ghost's cell without paying.
    void PlaceTower();
    void TryMoveGhost(Core::Input::PointerInfo& pointerInfo, bool hideWhenInvalid = true);
    void MoveGhostToCenter();
    bool IsGhostAtValidPosition();
    bool IsValidPurchase();
    bool IsPointerOverGhost(Core::Input::PointerInfo& pointerInfo);
    engine::Vector3 GetGhostPosition();

    void TrySelectTower(Core::Input::PointerInfo& pointerInfo);
    void SelectTower(Towers::Tower& tower);
    void DeselectTower();
    void UpgradeSelectedTower();
    void SellSelectedTower();

    void SetupRadiusVisualizer(Towers::Tower& tower, engine::Transform* ghost = nullptr);
    void HideRadiusVisualizer();

protected:
    void SetUpGhostTower(Towers::Tower* towerToBuild);
    UIPointer WrapPointer(Core::Input::PointerInfo& pointerInfo) const;
    bool IsOverUI(Core::Input::PointerInfo& pointerInfo) const;
    void MoveGhost(UIPointer& pointer, bool hideWhenInvalid = true);
    void PlacementAreaRaycast(UIPointer& pointer);
    void PlaceGhost(UIPointer& pointer);
    virtual void MoveGhostWithRaycastHit(const engine::RaycastHit& hit);
    virtual void MoveGhostOntoWorld(const engine::Ray& ray, bool hideWhenInvalid);
    virtual void OnCurrencyChanged();
    void OnTowerDied(Core::Health::DamageableBehaviour& damageable);

private:
    /// The tower being placed (its template), or nullptr.
    Towers::Tower* GhostTower() const;
    Towers::Placement::IPlacementArea* CurrentArea() const;
    void SetGhostPlacementPossible(bool possible);

    State m_State = State::Normal;
    engine::Ref<engine::Component> m_CurrentArea;
    Core::Utilities::IntVector2 m_GridPosition;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<TowerPlacementGhost> m_CurrentTower;
    bool m_GhostPlacementPossible = false;
    engine::Ref<Towers::Tower> m_CurrentSelectedTower;
    engine::Subscription m_SelectedTowerRemoved;
    engine::Subscription m_CurrencyChanged;
};

/// "Normal", "Building", ...
std::string_view ToString(GameUI::State state);

}  // namespace TowerDefense::UI::HUD
