// The trace's view of the open world: the animal's states and growth, needs crossing their
// critical marks, levels, purchases, what was spawned and the day turning.

#include "TraceModule.h"

#include "Scripts/OpenWorldSystem/DayNightCycle/LightingManager.h"
#include "Scripts/OpenWorldSystem/Interaction/InGameShop.h"
#include "Scripts/OpenWorldSystem/LevelAndXpSystem/InfiniteLevelUpSystem.h"
#include "Scripts/OpenWorldSystem/SpawnManager.h"
#include "Scripts/OpenWorldSystem/WolfManager.h"

#include "engine/core/Engine.h"
#include "engine/packages/animal/Animal.h"
#include "engine/packages/animal/Appearance.h"

#include <vector>

namespace app {
namespace {

// Keeps two sets of subscriptions: one made in the constructor for events of whole classes,
// lasting the run, and one rebuilt at each scene load for the objects found there.
class OpenWorldTrace : public TraceModule {
public:
    explicit OpenWorldTrace(TraceSink& sink);

    void SceneLoaded() override;
    // The flag makes this happen once per load, in the first frame that ends after it. Two loads
    // before a frame ends give one description, of the scene then present.
    void FrameEnded() override {
        if (m_DescribeSpawns) {
            m_DescribeSpawns = false;
            DescribeSpawns();
        }
    }

private:
    void DescribeSpawns();

    TraceSink& m_Sink;
    std::vector<engine::Subscription> m_Subscriptions;
    // Dropped and rebuilt by SceneLoaded; m_Subscriptions is left alone there.
    std::vector<engine::Subscription> m_SceneSubscriptions;
    // What a scene spawned is told after its first frame, with its player.
    bool m_DescribeSpawns = false;
};

// Subscribes the static events, which need no object to exist yet. Doing this in SceneLoaded
// without clearing would add another set of handlers, and so another copy of each line, with every
// load.
OpenWorldTrace::OpenWorldTrace(TraceSink& sink) : m_Sink(sink) {
    TraceSink* out = &m_Sink;
    m_Subscriptions.push_back(engine::animal::Animal::stateEntered.Subscribe(
        [out](const engine::animal::Animal& animal, engine::animal::AnimalState state) {
            out->Line("{} state {}", animal.gameObject().name(), engine::animal::ToString(state));
        }));
    // Named after the object whose shape changes, taken from the root transform, as the preset
    // itself knows its own name alone.
    m_Subscriptions.push_back(engine::animal::BonePreset::blendStarted.Subscribe(
        [out](const engine::animal::BonePreset& preset, const engine::Transform& root) {
            out->Line("{} takes the shape {}", root.gameObject().name(), preset.name());
        }));
}

// Looks up each system by type and watches those it finds, so a scene may have any mix of them.
// The handlers hold a Ref where they must read more than the event carries.
void OpenWorldTrace::SceneLoaded() {
    m_DescribeSpawns = true;
    m_SceneSubscriptions.clear();
    TraceSink* out = &m_Sink;
    if (auto* needs = engine::FindObjectOfType<WolfManager>()) {
        const engine::Ref<WolfManager> ref(needs);
        m_SceneSubscriptions.push_back(
            needs->criticalChanged.Subscribe([out, ref](const std::string& need, bool critical) {
                // The health is read as the line is written, and told as 0.0 if the manager has
                // gone by then.
                out->Line("{} {} (health {:.1f})", need,
                          critical ? "critical" : "no longer critical", ref ? ref->Health() : 0.0f);
            }));
    }
    if (auto* experience = engine::FindObjectOfType<InfiniteLevelUpSystem>()) {
        const engine::Ref<InfiniteLevelUpSystem> ref(experience);
        // The event is static, but it is kept with the scene's subscriptions: a scene without the
        // system has no handler for it, and the Ref matches the system of the current scene.
        m_SceneSubscriptions.push_back(
            InfiniteLevelUpSystem::LevelUpActionEvent.Subscribe([out, ref] {
                // Both the system and its data object are needed for the numbers; if either is
                // missing the level-up is not told.
                if (ref && ref->xpAndCurrentLevel) {
                    out->Line("level {} reached, experience {} of {}",
                              ref->xpAndCurrentLevel->currentLevel,
                              ref->xpAndCurrentLevel->currentXP(), ref->GetRequiredXP());
                }
            }));
    }
    if (auto* shop = engine::FindObjectOfType<InGameShop>()) {
        const engine::Ref<InGameShop> ref(shop);
        m_SceneSubscriptions.push_back(
            shop->itemBought.Subscribe([out, ref](const InGameShop::Item& item) {
                // The balance is read when the event is raised; with no shop or no coins object it
                // is told as 0.
                out->Line("bought {} for {}, {} coins left", item.name, item.price,
                          ref && ref->coins ? ref->coins->Value() : 0);
            }));
    }
    if (auto* lighting = engine::FindObjectOfType<LightingManager>()) {
        m_SceneSubscriptions.push_back(
            lighting->nightChanged.Subscribe([out](bool night, float hour) {
                // The hour is a decimal number, not hours and minutes: 18.5 prints as "18.50 h",
                // meaning half past six in the evening.
                out->Line("{} at {:.2f} h", night ? "night falls" : "day breaks", hour);
            }));
    }
}

// Finds the spawner afresh rather than at scene load, so one created during the first frame is
// found too. A scene without one gets no line, while a spawner with empty lists is told with
// zeros.
void OpenWorldTrace::DescribeSpawns() {
    const auto* spawner = engine::FindObjectOfType<SpawnManager>();
    if (!spawner)
        return;
    m_Sink.Line("spawned {} food, {} chests, {} enemies", spawner->spawnedFood().size(),
                spawner->spawnedTreasureChests().size(), spawner->spawnedEnemies().size());
}

}  // namespace

std::unique_ptr<TraceModule> MakeOpenWorldTrace(TraceSink& sink) {
    return std::make_unique<OpenWorldTrace>(sink);
}

}  // namespace app
