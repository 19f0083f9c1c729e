#include "Scripts/MyScripts/Links/OtherGames.h"

#include "engine/GameObject.h"
#include "engine/Platform.h"

void OtherGames::Start() {
    if (auto* label = gameObject().GetComponentInChildren<engine::Text>(true))
        label->set_text(GameName);
    if (auto* image = GetComponent<engine::Image>())
        image->sprite = GameSprite;
}

void OtherGames::OpenGameUrl() {
    engine::Application::OpenURL(GameUrlAndroid);
}
