#include "Scripts/MyScripts/Links/SocialNetworksButton.h"

#include "engine/GameObject.h"
#include "engine/Platform.h"

void SocialNetworksButton::Start() {
    if (auto* image = GetComponent<engine::Image>())
        image->sprite = SpriteOFSocialNetwork;
}

void SocialNetworksButton::OnClickOpenSocialNetwork() {
    engine::Application::OpenURL(LinkOfTheSocialMedia);
}
