/*
 * Runs the race countdown as a routine and keeps the scene's input component disabled meanwhile. A
 * missing label or input component is logged, and the countdown goes on without it.
 */
#include "Scripts/MyScripts/Missions/DragonRacingManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <string>

void DragonRacingManager::Start() {
    if (!CountdownTimetxt)
        engine::Log::Error(fmt::format("{}: no countdown label; counting unseen", DebugName()));
    // The first count shows at once, before the input is held, in this same step.
    StartRoutine(Countdown());
    _inputRig = engine::FindObjectOfType<engine::animal::SceneInput>();
    if (_inputRig)
        _inputRig->set_enabled(false);
    else
        engine::Log::Error(fmt::format("{}: no input component in the scene to hold", DebugName()));
}

void DragonRacingManager::ShowCount() {
    if (CountdownTimetxt)
        CountdownTimetxt->set_text(CountdownTime > 0 ? std::to_string(CountdownTime) : "GO!");
}

engine::Routine DragonRacingManager::Countdown() {
    ShowCount();
    co_await engine::Seconds(1);
    // From 3, the label shows 3, 2, 1 and "GO!" for a second each, so input returns after 4 s;
    // from 0 it shows "GO!" at once.
    while (CountdownTime > 0) {
        --CountdownTime;
        ShowCount();
        co_await engine::Seconds(1);
    }
    if (CountdownTimetxt)
        CountdownTimetxt->gameObject().SetActive(false);
    // Tested again because the input component may have gone during the waits.
    if (_inputRig)
        _inputRig->set_enabled(true);
}
