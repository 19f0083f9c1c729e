// The trace's view of a tower-defense level's interface: its states (old and new), the ghost's
// spot turning placeable or not, the towers selected and the end screen's title and rating.

#include "TraceModule.h"

#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/UI/EndGameScreen.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"
#include "Scripts/TowerDefense/UI/HUD/TowerPlacementGhost.h"

#include <vector>

namespace app {

namespace {

using TowerDefense::UI::HUD::GameUI;

// Follows the scene's GameUI, if it has one, and the end screen. The handlers do all the work;
// m_Selected is the one piece of state carried between them.
class DefenseInterfaceTrace : public TraceModule {
public:
    explicit DefenseInterfaceTrace(TraceSink& sink) : m_Sink(sink) {}

    void SceneLoaded() override {
        // Cleared before the lookup, so a scene without a GameUI also ends the watch on the last
        // one.
        m_Subscriptions.clear();
        if (GameUI* ui = GameUI::instance())
            Watch(*ui);
    }

private:
    void Watch(GameUI& ui);

    TraceSink& m_Sink;
    std::vector<engine::Subscription> m_Subscriptions;
    // Whether the last selection event named a tower.
    bool m_Selected = false;
};

void DefenseInterfaceTrace::Watch(GameUI& ui) {
    TraceSink* out = &m_Sink;
    m_Subscriptions.push_back(
        ui.stateChanged.Subscribe([out](GameUI::State from, GameUI::State to) {
            out->Line("interface {} -> {}", TowerDefense::UI::HUD::ToString(from),
                      TowerDefense::UI::HUD::ToString(to));
        }));
    // A static event, so the ghost is read from the interface that raised it. With no ghost, or a
    // ghost without a controller, the tower is told as "?".
    m_Subscriptions.push_back(
        GameUI::ghostValidityChanged.Subscribe([out](GameUI& changed, bool valid) {
            const auto* ghost = changed.currentGhost();
            const auto* tower = ghost ? ghost->controller() : nullptr;
            out->Line("ghost of '{}' {}", tower ? tower->towerName : "?",
                      valid ? "can be placed" : "cannot be placed");
        }));
    // Deselecting with nothing selected is raised too; only a selection that ends is told.
    m_Selected = false;
    // Captures this rather than the sink pointer because it reads and updates m_Selected. Going
    // straight from one tower to another writes two "selected" lines with no "cleared" between
    // them.
    m_Subscriptions.push_back(
        ui.selectionChanged.Subscribe([this](TowerDefense::Towers::Tower* tower) {
            if (tower) {
                // Levels count from 0 in the tower and from 1 in the trace: currentLevel() 0 is
                // told as level 1.
                m_Sink.Line("selected '{}' at level {}", tower->towerName,
                            tower->currentLevel() + 1);
            } else if (m_Selected) {
                m_Sink.Line("selection cleared");
            }
            // Set after the branches, which need the value from the event before.
            m_Selected = tower != nullptr;
        }));
    // Static as well, so the screen need not exist yet when the scene loads. A screen without a
    // message text is told with an empty title.
    m_Subscriptions.push_back(TowerDefense::UI::EndGameScreen::opened.Subscribe(
        [out](TowerDefense::UI::EndGameScreen& screen, int stars) {
            out->Line("end screen '{}', {} of 3 stars",
                      screen.endGameMessageText ? screen.endGameMessageText->text() : "", stars);
        }));
}

}  // namespace

std::unique_ptr<TraceModule> MakeDefenseInterfaceTrace(TraceSink& sink) {
    return std::make_unique<DefenseInterfaceTrace>(sink);
}

}  // namespace app
