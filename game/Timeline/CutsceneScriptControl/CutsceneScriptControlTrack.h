#pragma once
// A cutscene track that takes the player's input away and gives it back (script-control
// clips).

#include "engine/animation/Timeline.h"

class CutsceneScriptControlTrack : public engine::TrackAsset {
public:
    using engine::TrackAsset::TrackAsset;

    std::unique_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableGraph& graph,
                                                                engine::GameObject& owner,
                                                                int inputCount) override;
};
