/*
 * Fills the button from its scene data at start, passing over a missing label or image, and opens
 * the stored address on request.
 */
#include "Scripts/MyScripts/Links/OtherGames.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"

void OtherGames::Start() {
    if (auto* label = gameObject().GetComponentInChildren<engine::Text>(true))
        label->set_text(GameName);
    if (auto* image = GetComponent<engine::Image>())
        image->sprite = GameSprite;
}

void OtherGames::OpenGameUrl() {
    engine::Application::OpenURL(GameUrlAndroid);
}
