#pragma once
// The mixer of a time-machine track: each frame, for every clip the playhead is in, it pauses
// the director or jumps when the clip's condition holds.

#include "engine/animation/Timeline.h"

#include <map>
#include <string>

class TimeMachineMixerBehaviour : public engine::PlayableBehaviour {
public:
    /// The start time of each marker label, the earliest in track order.
    std::map<std::string, double, std::less<>> markerClips;

    void ProcessFrame(engine::Playable& playable, const engine::FrameData& info,
                      engine::Object* playerData) override;
};
