/*
 * Runs a dialogue as a queue. StartDialogue fills it, and DisplayNextSentence takes one sentence
 * at a time and hands it to a typing routine. The call that finds the queue empty ends the
 * dialogue: with two sentences, that is the second call after StartDialogue.
 */
#include "Dialogue System/DialogueManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Tween.h"

void DialogueManager::StartDialogue(const Dialogue& dialogue) {
    popupPanel->SetActive(true);
    animator->SetBool("IsOpen", true);
    nameText->set_text(dialogue.name);
    // A new dialogue may start while an old one is unfinished; its remaining sentences are dropped
    // here.
    sentences = {};
    for (const std::string& sentence : dialogue.sentences) {
        engine::Log::Info(sentence);
        sentences.push(sentence);
    }
    DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
    if (sentences.empty()) {
        EndDialogue();
        return;
    }
    std::string sentence = std::move(sentences.front());
    sentences.pop();
    // Two routines appending to the same text would mix their characters, so the old one stops
    // first.
    if (m_Typing)
        StopRoutine(m_Typing);
    m_Typing = StartRoutine(TypeSentence(std::move(sentence)));
}

// The sentence is taken by value: the routine lives on across frames, after the caller's string is
// gone.
engine::Routine DialogueManager::TypeSentence(std::string sentence) {
    dialogueText->set_text("");
    // A character a frame, counted in frames and not in game time; never half a character.
    for (std::size_t at = 0; at < sentence.size();) {
        const std::size_t end = engine::NextCharacterEnd(sentence, at);
        dialogueText->set_text(dialogueText->text() + sentence.substr(at, end - at));
        at = end;
        co_await engine::NextFrame{};
    }
}

void DialogueManager::EndDialogue() {
    // Whatever the time scale was before the dialogue. The typing is left to run out.
    engine::Time::set_timeScale(1);
    if (!_DropAimation)
        engine::ScaleYTo(popupPanel->transform(), 0, 0.2f, engine::Ease::InBack);
    animator->SetBool("IsOpen", false);
    engine::Log::Info("End of Conversation");
    OnEndDialogue.Invoke();
}

void DialogueManager::TimeStop() {
    engine::Time::set_timeScale(0);
}
