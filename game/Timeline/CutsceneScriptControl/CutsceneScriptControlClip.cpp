/*
 * Builds a behaviour for each playable from the clip's template.
 */
#include "Timeline/CutsceneScriptControl/CutsceneScriptControlClip.h"

std::unique_ptr<engine::PlayableBehaviour> CutsceneScriptControlClip::CreatePlayable(
    engine::PlayableGraph& graph, engine::GameObject&) {
    auto behaviour = std::make_unique<CutsceneScriptControlBehaviour>(template_);
    // Set on the copy, so the template stays unchanged.
    behaviour->playerInput = playerInput.Resolve(graph);
    return behaviour;
}
