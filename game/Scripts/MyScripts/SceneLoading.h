#pragma once
// The first scenes' loaders: the splash loader (the menu scene in the background behind a
// slider), a loader after a delay, and the intro video that hands over to the first level.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Media.h"

#include <memory>
#include <string>

class LoadingLevelWithLoadSlider : public engine::Component {
public:
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::Button> clickToLoadButton;
    std::shared_ptr<engine::AsyncOperation> progress;

    void Start() override { Load(); }
    void Load();
    /// Lets the running load activate its scene now; nothing when no load runs.
    void ClickToLoadScene();

private:
    engine::Routine LoadRoutine();
};

class SceneLoaderWithTime : public engine::Component {
public:
    std::string sceneNameToLoad;
    float delayTime = 2;
    float elapsedTime = 0;

    void Update() override;
};

/// Loads the first level when the intro video ends.
class videoPlayerCode : public engine::Component {
public:
    engine::Ref<engine::VideoPlayer> video;

    void OnEnable() override;
    void OnDisable() override { m_EndReached.Reset(); }

private:
    engine::Subscription m_EndReached;
};
