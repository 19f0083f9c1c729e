// The trace's view of the mission levels: the level's states, the enemies standing, the win or
// the loss, and each gate of a checkpoint course passed, right or wrong.

#include "TraceModule.h"

#include "Scripts/MyScripts/LevelManagerNew.h"
#include "Scripts/MyScripts/Missions/CheckpointsManager.h"

#include "engine/core/Engine.h"

#include <vector>

namespace app {
namespace {

// Follows the LevelManagerNew instance for as long as it is the same object, across scene loads if
// it survives them.
class MissionTrace : public TraceModule {
public:
    explicit MissionTrace(TraceSink& sink) : m_Sink(sink) {}

    void SceneLoaded() override {
        LevelManagerNew* level = LevelManagerNew::instance();
        // A level that outlived the load keeps its subscriptions; adding them again would double
        // its lines, and the starting line would be repeated.
        if (!level || m_Level.get() == level)
            return;
        // Remembered through a Ref for the comparison above at the next load. The old
        // subscriptions are dropped next, before the new level's are added.
        m_Level = engine::Ref<LevelManagerNew>(*level);
        m_Subscriptions.clear();
        TraceSink* out = &m_Sink;
        m_Subscriptions.push_back(
            level->levelStateChanged.Subscribe([out](MyLevelState from, MyLevelState to) {
                out->Line("level state {} -> {}", ToString(from), ToString(to));
            }));
        // Writes the count the event carries, so the handler does not need the level.
        m_Subscriptions.push_back(level->numberOfEnemiesChanged.Subscribe(
            [out](int count) { out->Line("enemies standing: {}", count); }));
        m_Subscriptions.push_back(
            level->levelCompleted.Subscribe([out] { out->Line("level completed: WIN"); }));
        m_Subscriptions.push_back(
            level->levelFailed.Subscribe([out] { out->Line("level failed: LOSS"); }));
        // Gives the starting point that the change events build on, since they say nothing of the
        // values held before the first change.
        m_Sink.Line("level state {}, enemies standing: {}", ToString(level->levelState()),
                    level->numberOfEnemies());
    }

private:
    TraceSink& m_Sink;
    engine::Ref<LevelManagerNew> m_Level;
    std::vector<engine::Subscription> m_Subscriptions;
};

// Follows a checkpoint course through its right and wrong events, naming the gate by looking it up
// in the course's list.
class CourseTrace : public TraceModule {
public:
    explicit CourseTrace(TraceSink& sink) : m_Sink(sink) {}

    void SceneLoaded() override {
        auto* course = engine::FindObjectOfType<CheckpointsManager>();
        if (!course)
            return;
        // A course in the kept scene stays watched, and is watched again by each load.
        std::erase_if(m_Subscriptions,
                      [](const engine::Subscription& gate) { return !gate.active(); });
        // Copied into gateName, and with it into both handlers, so they find the course without
        // using this module.
        const engine::Ref<CheckpointsManager> ref(course);
        TraceSink* out = &m_Sink;
        // The lists go with the course, and their handlers with them.
        auto gateName = [ref] {
            // Read when an event is raised, not when subscribing, so the name follows the course's
            // progress as it stands at that moment.
            const int index = ref->nextCheckpointIndex();
            const auto& gates = ref->checkPointSinglesList();
            // The sign is tested first, as a negative index would turn into a huge one in the cast
            // to size_t below. With 5 gates, indexes 0 to 4 give a quoted name; -1, 5 or an empty
            // slot gives the "none" text.
            if (index < 0 || index >= static_cast<int>(gates.size()) || !gates[index])
                return std::string("none (the course is run)");
            return "'" + gates[static_cast<std::size_t>(index)]->gameObject().name() + "'";
        };
        m_Subscriptions.push_back(course->correctCheckpointEvent.Subscribe(
            [out, gateName] { out->Line("gate {} passed: right", gateName()); }));
        // Here the name is the gate the course was waiting for; the event does not say which one
        // was passed.
        m_Subscriptions.push_back(course->wrongCheckpointEvent.Subscribe(
            [out, gateName] { out->Line("gate passed: wrong (expected {})", gateName()); }));
    }

private:
    TraceSink& m_Sink;
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace

std::unique_ptr<TraceModule> MakeMissionTrace(TraceSink& sink) {
    return std::make_unique<MissionTrace>(sink);
}

std::unique_ptr<TraceModule> MakeCourseTrace(TraceSink& sink) {
    return std::make_unique<CourseTrace>(sink);
}

}  // namespace app
