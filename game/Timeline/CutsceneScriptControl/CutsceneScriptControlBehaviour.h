#pragma once
// One playing clip of a script-control track: the state it puts the player's input in.

#include "engine/animation/Timeline.h"
#include "engine/packages/animal/InputEvents.h"

class CutsceneScriptControlBehaviour : public engine::PlayableBehaviour {
public:
    bool playerInputEnabled = false;
    /// Carried in the data; the track does not use it.
    bool useRootMotion = false;
    engine::Ref<engine::animal::InputEventListener> playerInput;

    /// Logs, the first time, that the clip has no player input to switch.
    void ReportMissingInput() const;

private:
    mutable bool m_MissingLogged = false;
};
