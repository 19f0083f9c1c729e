#pragma once
// A clip of a script-control track: while it plays alone, the player's input is in its state.

#include "Timeline/CutsceneScriptControl/CutsceneScriptControlBehaviour.h"

#include "engine/animation/Timeline.h"
#include "engine/packages/animal/InputEvents.h"

class CutsceneScriptControlClip : public engine::PlayableAsset {
public:
    engine::ExposedReference<engine::animal::InputEventListener> playerInput;
    /// The behaviour's values, edited on the clip (`template` in the cutscene's data).
    CutsceneScriptControlBehaviour template_;

    std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(engine::PlayableGraph& graph,
                                                              engine::GameObject& owner) override;
};
