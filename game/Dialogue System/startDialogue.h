#pragma once
// Starts a dialogue trigger's dialogue as its scene starts.

#include "Dialogue System/DialogueTrigger.h"

#include "engine/core/Component.h"

class startDialogue : public engine::Component {
public:
    engine::Ref<DialogueTrigger> dialogueTrigger;

    void Start() override { dialogueTrigger->TriggerDialogue(); }
};
