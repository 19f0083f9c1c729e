/*
 * Supplies the mixer for a script-control track; the mixer reads its clips itself, each frame it
 * runs.
 */
#include "Timeline/CutsceneScriptControl/CutsceneScriptControlTrack.h"

#include "Timeline/CutsceneScriptControl/CutsceneScriptControlMixerBehaviour.h"

std::unique_ptr<engine::PlayableBehaviour> CutsceneScriptControlTrack::CreateTrackMixer(
    engine::PlayableGraph&, engine::GameObject&, int) {
    return std::make_unique<CutsceneScriptControlMixerBehaviour>();
}
