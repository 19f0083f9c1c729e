/*
 * Puts the network's picture on the button's image, if it has one, and opens the configured link
 * on a click.
 */
#include "Scripts/MyScripts/Links/SocialNetworksButton.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"

void SocialNetworksButton::Start() {
    if (auto* image = GetComponent<engine::Image>())
        image->sprite = SpriteOFSocialNetwork;
}

void SocialNetworksButton::OnClickOpenSocialNetwork() {
    engine::Application::OpenURL(LinkOfTheSocialMedia);
}
