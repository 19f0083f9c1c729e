// The trace's view of the towers of a tower-defense level: each placed, upgraded, downgraded,
// sold, hit and destroyed, with where it stands and its level, and each purchase the currency
// cannot pay.

#include "TraceModule.h"

#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/Placement/IPlacementArea.h"
#include "Scripts/TowerDefense/Towers/Tower.h"

#include <vector>

namespace app {
namespace {

using TowerDefense::Towers::Tower;

/// "'Archer' on 'Grid' at X: 1, Y: 0".
std::string Describe(const Tower& tower) {
    // A tower without a placement area has no grid cell to name, so its world x and z are given
    // instead, as in "'Archer' at (3, 4.5)".
    const auto* area = tower.placementArea();
    const std::string where =
        area ? fmt::format("on '{}' at {}", area->transform().gameObject().name(),
                           tower.gridPosition().ToString())
             : fmt::format("at ({:g}, {:g})", tower.transform().position().x,
                           tower.transform().position().z);
    return fmt::format("'{}' {}", tower.towerName, where);
}

// Levels count from 0 in the code and from 1 in the trace: currentLevel 0 with a levelCount of 3
// gives "level 1 of 3".
std::string LevelOf(const Tower& tower) {
    return fmt::format("level {} of {}", tower.currentLevel() + 1, tower.levelCount());
}

class TowersTrace : public TraceModule {
public:
    explicit TowersTrace(TraceSink& sink) : m_Sink(sink) {}

    // Scenes without a level manager have no towers to follow, so nothing is subscribed for them.
    void SceneLoaded() override {
        if (TowerDefense::Level::LevelManager::instance())
            Watch();
    }

private:
    void Watch();

    TraceSink& m_Sink;
    std::vector<engine::Subscription> m_Subscriptions;
};

void TowersTrace::Watch() {
    // Watch runs for each level loaded; without this, the handlers of the earlier level would stay
    // and print every line twice.
    m_Subscriptions.clear();
    // The placing handler adds to this list long after Watch has returned. That works because the
    // reference names the member itself, not a local.
    auto& subscriptions = m_Subscriptions;
    TraceSink* out = &m_Sink;
    subscriptions.push_back(Tower::towerPlaced.Subscribe([out, &subscriptions](Tower& tower) {
        out->Line("tower {} placed, {}", Describe(tower), LevelOf(tower));
        // The handlers below can be called when the tower is gone, so they hold a handle and test
        // it before use.
        const engine::Ref<Tower> ref(tower);
        subscriptions.push_back(tower.configuration.damaged.Subscribe(
            [out, ref](const Core::Health::HealthChangeInfo& change) {
                // Healing raises the same event with a positive difference and is left out. A
                // difference of -20 that leaves 30 prints "hit for 20, health 30".
                if (ref && change.healthDifference() < 0)
                    out->Line("tower {} hit for {:g}, health {:g}", Describe(*ref),
                              change.absHealthDifference(), change.newHealth);
            }));
        subscriptions.push_back(
            tower.died.Subscribe([out, ref](Core::Health::DamageableBehaviour&) {
                if (ref)
                    out->Line("tower {} destroyed", Describe(*ref));
            }));
    }));
    // The event gives the level before the change, while the tower already holds the new one:
    // previous 0 and current 1 print "upgraded to level 2 of 3" for a tower of three levels.
    subscriptions.push_back(Tower::towerLevelChanged.Subscribe([out](Tower& tower, int previous) {
        out->Line("tower {} {} to {}", Describe(tower),
                  tower.currentLevel() > previous ? "upgraded" : "downgraded", LevelOf(tower));
    }));
    subscriptions.push_back(Tower::towerSold.Subscribe([out](Tower& tower) {
        out->Line("tower {} sold for {}", Describe(tower), tower.GetSellLevel());
    }));
    // A tower being bought is still its template, which stands nowhere.
    subscriptions.push_back(Tower::purchaseRefused.Subscribe(
        [out](const Tower& tower, Tower::Purchase purchase, int price, int held) {
            // The amount held comes before the price, so 40 held against a price of 100 reads "40
            // of 100".
            if (purchase == Tower::Purchase::Build)
                out->Line("tower '{}' not bought: {} of {}", tower.towerName, held, price);
            else
                out->Line("tower {} not upgraded: {} of {}", Describe(tower), held, price);
        }));
}

}  // namespace

std::unique_ptr<TraceModule> MakeTowersTrace(TraceSink& sink) {
    return std::make_unique<TowersTrace>(sink);
}

}  // namespace app
