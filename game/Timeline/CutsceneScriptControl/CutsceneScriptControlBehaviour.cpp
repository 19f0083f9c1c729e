/*
 * Limits the missing-input warning to one per behaviour, however often the report is called.
 */
#include "Timeline/CutsceneScriptControl/CutsceneScriptControlBehaviour.h"

#include "engine/core/Log.h"

void CutsceneScriptControlBehaviour::ReportMissingInput() const {
    if (m_MissingLogged)
        return;
    m_MissingLogged = true;
    engine::Log::Warning("A script-control clip has no player input to switch: it is left alone");
}
