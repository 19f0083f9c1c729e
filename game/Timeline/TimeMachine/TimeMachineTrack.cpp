/*
 * Creates the time-machine mixer and, in one pass over the clips, records where the markers start
 * and gives the clips readable names. The times are taken once, here, so a clip moved later keeps
 * its old jump target until a new mixer is made.
 */
#include "Timeline/TimeMachine/TimeMachineTrack.h"

#include "Timeline/TimeMachine/TimeMachineClip.h"
#include "Timeline/TimeMachine/TimeMachineMixerBehaviour.h"

#include <fmt/format.h>

std::unique_ptr<engine::PlayableBehaviour> TimeMachineTrack::CreateTrackMixer(
    engine::PlayableGraph&, engine::GameObject&, int) {
    auto mixer = std::make_unique<TimeMachineMixerBehaviour>();
    using Action = TimeMachineBehaviour::TimeMachineAction;
    for (engine::TimelineClip& clip : GetClips()) {
        const auto* machine = clip.GetAsset<TimeMachineClip>();
        if (!machine)
            continue;
        switch (machine->action) {
            case Action::Marker:
                clip.displayName = "\u25CF " + machine->markerLabel;
                // The first entry for a label stays: with two markers "A" at 2 and then 5 seconds,
                // a jump to "A" goes to 2.
                mixer->markerClips.try_emplace(machine->markerLabel, clip.start);
                break;
            case Action::JumpToTime:
                clip.displayName = fmt::format("\u21A9 {}", machine->timeToJumpTo);
                break;
            case Action::JumpToMarker:
                clip.displayName = "\u21A9\uFE0E  " + machine->markerToJumpTo;
                break;
            case Action::Pause:
                clip.displayName = "||";
                break;
        }
    }
    return mixer;
}
