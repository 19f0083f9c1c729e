// The trace's view of a tower-defense level: its states, waves, enemies spawned and removed,
// home bases' health and the level's currency.

#include "TraceModule.h"

#include "Scripts/TowerDefense/Agents/Agent.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/PlayerHomeBase.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace app {
namespace {

using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;

// Follows one LevelManager at a time. Everything it tells comes from events, so it needs no
// FrameEnded; the values standing at the start are written once by Watch.
class DefenseLevelTrace : public TraceModule {
public:
    explicit DefenseLevelTrace(TraceSink& sink) : m_Sink(sink) {}

    void SceneLoaded() override {
        if (LevelManager* level = LevelManager::instance())
            Watch(*level);
    }

private:
    void Watch(LevelManager& level);

    TraceSink& m_Sink;
    std::vector<engine::Subscription> m_Subscriptions;
};

// Replaces the previous level's subscriptions with ones on this level, then writes the starting
// values. The handlers capture the sink by pointer, which holds because the sink outlives the
// modules.
void DefenseLevelTrace::Watch(LevelManager& level) {
    // Without this, a second level would add its handlers to the old ones, and the static agent
    // events below would write their lines twice.
    m_Subscriptions.clear();
    auto& subscriptions = m_Subscriptions;
    TraceSink* out = &m_Sink;
    // Held through a Ref because the agent events belong to the class, not to this level: one
    // raised after the level has gone counts 0 enemies instead of reaching into a dead object.
    const auto alive = [ref = engine::Ref<LevelManager>(level)] {
        return ref ? ref->numberOfEnemies() : 0;
    };
    subscriptions.push_back(
        level.levelStateChanged.Subscribe([out](LevelState from, LevelState to) {
            out->Line("defense state {} -> {}", TowerDefense::Level::ToString(from),
                      TowerDefense::Level::ToString(to));
        }));
    subscriptions.push_back(
        level.levelCompleted.Subscribe([out] { out->Line("defense level won"); }));
    subscriptions.push_back(
        level.levelFailed.Subscribe([out] { out->Line("defense level lost"); }));
    subscriptions.push_back(level.currency().currencyChanged.Subscribe(
        [out, &level] { out->Line("level currency {}", level.currency().currentCurrency()); }));
    // A level may have no wave manager; its wave lines are then left out and the rest is still
    // watched.
    if (TowerDefense::Level::WaveManager* waves = level.waveManager()) {
        subscriptions.push_back(waves->waveChanged.Subscribe([out, waves] {
            out->Line("wave {} of {} started", waves->waveNumber(), waves->totalWaves());
        }));
        subscriptions.push_back(
            waves->spawningCompleted.Subscribe([out] { out->Line("all waves spawned"); }));
        // The index is captured by value and told from 1, so waves[0] finishing reads "wave 1
        // completed". Empty slots are skipped but still count, so the numbers keep matching the
        // list's positions.
        for (std::size_t i = 0; i < waves->waves.size(); ++i) {
            if (TowerDefense::Level::Wave* wave = waves->waves[i].get()) {
                subscriptions.push_back(wave->waveCompleted.Subscribe(
                    [out, i] { out->Line("wave {} completed", i + 1); }));
            }
        }
    }
    for (const auto& base : level.homeBases) {
        if (TowerDefense::Level::PlayerHomeBase* homeBase = base.get()) {
            // Copied into the handler, so a health line needs nothing from the base object itself.
            const std::string name = homeBase->gameObject().name();
            subscriptions.push_back(homeBase->configuration.healthChanged.Subscribe(
                [out, name](const Core::Health::HealthChangeInfo& info) {
                    out->Line("home base '{}' health {:g}", name, info.newHealth);
                }));
        }
    }
    // Static events: these hear of agents wherever they are spawned or removed, without a
    // subscription per agent. The count is taken when the handler runs, so it reflects whatever
    // the level has tallied by then.
    subscriptions.push_back(TowerDefense::Agents::Agent::agentSpawned.Subscribe(
        [out, alive](TowerDefense::Agents::Agent& agent) {
            out->Line("enemy {} spawned, {} alive", agent.gameObject().name(), alive());
        }));
    subscriptions.push_back(TowerDefense::Agents::Agent::agentRemoved.Subscribe(
        [out, alive](TowerDefense::Agents::Agent& agent) {
            out->Line("enemy {} removed, {} alive", agent.gameObject().name(), alive());
        }));
    // The events tell changes, so the values already reached by the time the scene is loaded have
    // to be written here. The {:g} format drops trailing zeros: 100 prints as "100", 62.5 as
    // "62.5".
    m_Sink.Line("defense state {}, currency {}, home bases' health {:g}",
                TowerDefense::Level::ToString(level.levelState()),
                level.currency().currentCurrency(), level.GetAllHomeBasesHealth());
}

}  // namespace

std::unique_ptr<TraceModule> MakeDefenseLevelTrace(TraceSink& sink) {
    return std::make_unique<DefenseLevelTrace>(sink);
}

}  // namespace app
