#pragma once
// A button for one of the maker's other games: shows the game's name and picture and opens
// its store page (the Android one, on every platform).

#include "engine/core/Component.h"
#include "engine/ui/Graphics.h"

#include <string>

class OtherGames : public engine::Component {
public:
    std::string GameName;
    std::string GameUrlIOS;
    std::string GameUrlAndroid;
    engine::Ref<engine::Sprite> GameSprite;

    /// The first label on the object or below it shows the name; its own picture the sprite.
    void Start() override;
    void OpenGameUrl();
};
