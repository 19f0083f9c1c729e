/*
 * Plays a list of messages on a label when a collider tagged "Animal" enters. The trigger starts
 * one routine, which steps currentMessageIndex through the list, and alreadyDisplayed keeps
 * further entries out until it ends.
 */
#include "Scripts/Messages/DisplayTextOnZoneEnter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

void DisplayTextOnZoneEnter::Start() {
    if (!displayText) {
        engine::Log::Error("Text UI component not assigned to the DisplayTextOnZoneEnter script!");
        // Disabling also makes OnTriggerEnter return early, so the missing label is not touched
        // later.
        set_enabled(false);
        return;
    }
    displayText->color.a = 0;
}

void DisplayTextOnZoneEnter::OnTriggerEnter(engine::Collider& other) {
    if (!isActiveAndEnabled() || alreadyDisplayed || !other.gameObject().CompareTag("Animal"))
        return;
    alreadyDisplayed = true;
    StartRoutine(ShowMessages());
}

engine::Routine DisplayTextOnZoneEnter::ShowMessages() {
    while (currentMessageIndex < static_cast<int>(messagesToShow.size())) {
        // The fade runs over what the label holds: the empty text after an earlier message.
        for (float t = 0; t < fadeDuration; t += engine::Time::deltaTime()) {
            displayText->color.a = t / fadeDuration;
            co_await engine::NextFrame{};
        }
        displayText->set_text(messagesToShow[static_cast<std::size_t>(currentMessageIndex)]);
        co_await engine::Seconds(displayDuration);
        for (float t = 0; t < fadeDuration; t += engine::Time::deltaTime()) {
            // With a fadeDuration of 1 and 0.25 s gone, the alpha is 0.75.
            displayText->color.a = 1 - t / fadeDuration;
            co_await engine::NextFrame{};
        }
        displayText->set_text("");
        ++currentMessageIndex;
    }
    // Listeners run while alreadyDisplayed is still true, so an entry they cause is ignored. The
    // index is back at 0 before the flag lets the next sequence start.
    onDialoguesFinished.Invoke();
    currentMessageIndex = 0;
    alreadyDisplayed = false;
}
