#pragma once
// A checkpoint course: gates that must be passed in order. Each passage of the expected gate
// raises correctCheckpointEvent, any other wrongCheckpointEvent; scene data binds both.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

#include <vector>

class CheckPointSingle;

class CheckpointsManager : public engine::Component {
public:
    engine::EventList<> correctCheckpointEvent;
    engine::EventList<> wrongCheckpointEvent;

    /// The gates in course order, from the children of the child "Checkpoints".
    const std::vector<engine::Ref<CheckPointSingle>>& checkPointSinglesList() const {
        return m_CheckPointSinglesList;
    }
    int nextCheckpointIndex() const { return m_NextCheckpointIndex; }

    void Awake() override;
    /// Judges a passage through `checkPointSingle`: right when it is the gate expected next.
    void PlayerThroughCheckpoint(CheckPointSingle& checkPointSingle);

private:
    std::vector<engine::Ref<CheckPointSingle>> m_CheckPointSinglesList;
    int m_NextCheckpointIndex = 0;
};

/// One gate of a course: a collider of an object on one of `layers` entering its trigger
/// passes it.
class CheckPointSingle : public engine::Component {
public:
    engine::Ref<CheckpointsManager> trackCheckpoints;
    engine::LayerMask layers;

    void SetTrackCheckpoints(CheckpointsManager& course) { trackCheckpoints = course; }
    void OnTriggerEnter(engine::Collider& other) override;
};
