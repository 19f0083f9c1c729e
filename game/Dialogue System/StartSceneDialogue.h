#pragma once
// Starts its dialogue on its dialogue manager as its scene starts.

#include "Dialogue System/Dialogue.h"
#include "Dialogue System/DialogueManager.h"

#include "engine/core/Component.h"

class StartSceneDialogue : public engine::Component {
public:
    Dialogue dialogue;
    engine::Ref<DialogueManager> dialogueManager;

    void Start() override { TriggerDialogue(); }
    void TriggerDialogue() { dialogueManager->StartDialogue(dialogue); }
};
