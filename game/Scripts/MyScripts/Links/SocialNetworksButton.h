#pragma once
// A button for one of the maker's social pages: shows the network's picture and opens the page.

#include "engine/core/Component.h"
#include "engine/ui/Graphics.h"

#include <string>

class SocialNetworksButton : public engine::Component {
public:
    std::string SocialMediaName;
    std::string LinkOfTheSocialMedia;
    engine::Ref<engine::Sprite> SpriteOFSocialNetwork;

    void Start() override;
    void OnClickOpenSocialNetwork();
};
