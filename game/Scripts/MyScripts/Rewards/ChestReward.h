#pragma once
// A reward chest, shown only while an interstitial is ready: opening it shows the interstitial
// and pays the reward that scene data binds.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class ChestReward : public engine::Component {
public:
    engine::Ref<engine::GameObject> Chest;
    engine::EventList<> invokeAfterWatchingVideo;

    /// Without an advertisement service the chest keeps its state.
    void Start() override;
    /// Nothing happens while no interstitial is ready.
    void WatchVideoToOpenChest();
};
