/*
 * Walks the track's inputs each frame and copies a fully weighted clip's flag into the player's
 * input listener; a clip without a listener reports that itself.
 */
#include "Timeline/CutsceneScriptControl/CutsceneScriptControlMixerBehaviour.h"

#include "Timeline/CutsceneScriptControl/CutsceneScriptControlBehaviour.h"

#include <cmath>

void CutsceneScriptControlMixerBehaviour::ProcessFrame(engine::Playable& playable,
                                                       const engine::FrameData&, engine::Object*) {
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        // Only a clip at full weight: one blending in or out changes nothing.
        if (std::abs(playable.GetInputWeight(i) - 1.0f) > 1e-6f)
            continue;
        const auto* clip = playable.GetInput(i).GetBehaviour<CutsceneScriptControlBehaviour>();
        if (!clip)
            continue;
        // Two such clips on one listener both write, and the later input wins.
        if (engine::animal::InputEventListener* input = clip->playerInput.get())
            input->set_enabled(clip->playerInputEnabled);
        else
            clip->ReportMissingInput();
    }
}
