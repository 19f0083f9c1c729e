/*
 * Passes the zone's dialogue to the scene's dialogue manager when an object tagged "Player"
 * enters, and destroys the zone's object when such an object leaves. Both handlers do nothing
 * while the component is inactive or disabled.
 */
#include "Dialogue System/DialogueTrigger.h"

#include "Dialogue System/DialogueManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <fmt/format.h>

void DialogueTrigger::TriggerDialogue() {
    DialogueManager* manager = engine::FindObjectOfType<DialogueManager>();
    if (!manager) {
        engine::Log::Warning(fmt::format("{}: no dialogue manager in the scene; '{}' says nothing",
                                         DebugName(), dialogue.name));
        return;
    }
    manager->StartDialogue(dialogue);
}

void DialogueTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!isActiveAndEnabled() || !other.gameObject().CompareTag("Player"))
        return;
    TriggerDialogue();
    // Raised even when no manager was found, since TriggerDialogue only logs that and returns.
    TriggerEnter.Invoke();
}

void DialogueTrigger::OnTriggerExit(engine::Collider& other) {
    if (!isActiveAndEnabled() || !other.gameObject().CompareTag("Player"))
        return;
    engine::Destroy(gameObject());
    TriggerExit.Invoke();
}
