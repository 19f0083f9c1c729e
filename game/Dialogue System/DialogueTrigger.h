#pragma once
// A zone whose dialogue starts when the player walks in; when the player leaves, the zone goes,
// so its dialogue plays once a scene.

#include "Dialogue System/Dialogue.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class DialogueTrigger : public engine::Component {
public:
    Dialogue dialogue;
    engine::EventList<> TriggerEnter;
    engine::EventList<> TriggerExit;

    /// Starts the dialogue on the scene's dialogue manager, when there is one.
    void TriggerDialogue();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
