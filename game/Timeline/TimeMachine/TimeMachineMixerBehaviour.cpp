/*
 * Acts on the time-machine clips under the playhead while the application is playing. Each
 * behaviour names its action, and jumps to a marker look up markerClips, which TimeMachineTrack
 * fills when it creates this mixer. The loop goes on after an action, so when several clips jump
 * in one frame the last one sets the time.
 */
#include "Timeline/TimeMachine/TimeMachineMixerBehaviour.h"

#include "Timeline/TimeMachine/TimeMachineBehaviour.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

void TimeMachineMixerBehaviour::ProcessFrame(engine::Playable& playable, const engine::FrameData&,
                                             engine::Object*) {
    if (!engine::Application::isPlaying())
        return;
    engine::PlayableDirector& director = playable.GetGraph().GetResolver();
    using Action = TimeMachineBehaviour::TimeMachineAction;
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        // A clip that is still blending in acts already; full weight is not needed.
        if (playable.GetInputWeight(i) <= 0)
            continue;
        const auto* clip = playable.GetInput(i).GetBehaviour<TimeMachineBehaviour>();
        if (!clip)
            continue;
        switch (clip->action) {
            // A marker does nothing when played; its start time was recorded beforehand.
            case Action::Marker:
                break;
            case Action::Pause:
                // Every frame the playhead is inside: resumed in here, it pauses again.
                engine::Log::Info("Pause");
                director.Pause();
                break;
            case Action::JumpToTime:
                if (clip->ConditionMet())
                    director.set_time(clip->timeToJumpTo);
                break;
            case Action::JumpToMarker:
                if (clip->ConditionMet()) {
                    // A label no marker recorded makes no jump.
                    if (const auto marker = markerClips.find(clip->markerToJumpTo);
                        marker != markerClips.end())
                        director.set_time(marker->second);
                }
                break;
        }
    }
}
