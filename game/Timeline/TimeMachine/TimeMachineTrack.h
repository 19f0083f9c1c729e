#pragma once
// A cutscene track of markers, conditional jumps and pauses (time-machine clips).

#include "engine/animation/Timeline.h"

class TimeMachineTrack : public engine::TrackAsset {
public:
    using engine::TrackAsset::TrackAsset;

    /// The mixer with the track's marker times; every clip is named by what it does.
    std::unique_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableGraph& graph,
                                                                engine::GameObject& owner,
                                                                int inputCount) override;
};
