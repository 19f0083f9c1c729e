#pragma once
// The dialogue popup: it shows the speaker's name and types the sentences one at a time, a
// character a frame (so typing goes on while the time scale is 0); the continue button moves
// on. A dialogue may stop time; its end always sets the time scale back to 1.

#include "Dialogue System/Dialogue.h"

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphics.h"

#include <queue>
#include <string>

class DialogueManager : public engine::Component {
public:
    /// The sentences not shown yet.
    std::queue<std::string> sentences;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> dialogueText;
    /// A backdrop; the popup does not use it.
    engine::Ref<engine::Image> backFade;
    engine::Ref<engine::GameObject> popupPanel;
    /// Leaves out the popup's closing tween.
    bool _DropAimation = false;
    /// The popup's animator, with its bool "IsOpen".
    engine::Ref<engine::Animator> animator;
    /// Raised at the end of every dialogue.
    engine::EventList<> OnEndDialogue;

    void StartDialogue(const Dialogue& dialogue);
    /// Shows the next sentence, or ends the dialogue when none is left.
    void DisplayNextSentence();
    void EndDialogue();
    /// Stops time: everything on game time stands still, typing goes on.
    void TimeStop();

private:
    engine::Routine TypeSentence(std::string sentence);

    engine::RoutineHandle m_Typing;
};
