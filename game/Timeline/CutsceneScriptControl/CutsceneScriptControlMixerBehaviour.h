#pragma once
// The mixer of a script-control track: a clip playing at full weight puts the player's input
// in its state; nothing puts it back when the clip ends.

#include "engine/animation/Timeline.h"

class CutsceneScriptControlMixerBehaviour : public engine::PlayableBehaviour {
public:
    void ProcessFrame(engine::Playable& playable, const engine::FrameData& info,
                      engine::Object* playerData) override;
};
