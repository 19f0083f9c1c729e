/*
 * Collects the gates of a course in hierarchy order and judges each passage against the next
 * expected index. Control starts at a gate: its trigger filters by layer and passes the gate
 * itself to its course, which looks up its position and raises one of two events. Awake must have
 * linked the gates before a passage can count.
 */
#include "Scripts/MyScripts/Missions/CheckpointsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

void CheckpointsManager::Awake() {
    m_CheckPointSinglesList.clear();
    m_NextCheckpointIndex = 0;
    engine::Transform* gates = nullptr;
    for (int i = 0; i < transform().childCount(); ++i) {
        if (transform().GetChild(i).gameObject().name() == "Checkpoints") {
            // Only direct children are searched, and the first one with the name is used.
            gates = &transform().GetChild(i);
            break;
        }
    }
    if (!gates) {
        engine::Log::Error(
            fmt::format("{}: no child 'Checkpoints'; the course has no gates", DebugName()));
        return;
    }
    for (int i = 0; i < gates->childCount(); ++i) {
        engine::GameObject& child = gates->GetChild(i).gameObject();
        auto* gate = child.GetComponent<CheckPointSingle>();
        if (!gate) {
            engine::Log::Error(fmt::format("{}: checkpoint '{}' has no CheckPointSingle; left out",
                                           DebugName(), child.name()));
            // A child left out takes no index: of A, a plain object and C, gate C gets index 1.
            continue;
        }
        gate->SetTrackCheckpoints(*this);
        m_CheckPointSinglesList.emplace_back(gate);
    }
}

void CheckpointsManager::PlayerThroughCheckpoint(CheckPointSingle& checkPointSingle) {
    const auto found = std::find_if(
        m_CheckPointSinglesList.begin(), m_CheckPointSinglesList.end(),
        [&](const engine::Ref<CheckPointSingle>& gate) { return gate.get() == &checkPointSingle; });
    // An unknown gate gets -1, which never equals the expected index, since that starts at 0 and
    // only grows.
    const int index = found == m_CheckPointSinglesList.end()
                          ? -1
                          : static_cast<int>(found - m_CheckPointSinglesList.begin());
    // After gate 0 the course expects 1, so passing gate 0 again is wrong. Once the last gate is
    // passed, the index equals the list's size and every passage is wrong.
    if (index != m_NextCheckpointIndex) {
        wrongCheckpointEvent.Invoke();
        return;
    }
    correctCheckpointEvent.Invoke();
    // Advanced after the event, so a listener reading nextCheckpointIndex() during it still gets
    // the gate just passed.
    ++m_NextCheckpointIndex;
}

void CheckPointSingle::OnTriggerEnter(engine::Collider& other) {
    if (!layers.Contains(other.gameObject().layer()))
        return;
    if (!trackCheckpoints) {
        engine::Log::Warning(fmt::format("{} belongs to no course", DebugName()));
        return;
    }
    trackCheckpoints->PlayerThroughCheckpoint(*this);
}
