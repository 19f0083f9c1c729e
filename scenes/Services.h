#pragma once
// The start-up services. The splash scene holds them: the long-lived ones (the sound service,
// the save-data manager, the game-state hub, the ad service, the app-info holder, the review
// requester, the notification scheduler and the come-back reminder) are kept across scene
// loads; the launch counter and the analytics start-up belong to the splash scene.

#include "Assets.h"

namespace scenes {

void BuildServices(const Assets& assets);

}  // namespace scenes
