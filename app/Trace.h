#pragma once
// The program's trace: one line an event, stamped with game time and frame, read through
// subscriptions (nothing in the game knows about it) and a look at the screen after each frame.

#include "Scenario.h"

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Scene.h"

#include <fmt/format.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

class CheckpointsManager;
class LevelManagerNew;
namespace TowerDefense::Level {
class LevelManager;
}
namespace TowerDefense::UI {
class PauseMenu;
}
namespace Core::Camera {
class CameraRig;
}
class CheckpointsManager;
namespace _Vantrel {
class CharacterScroller;
class PlayerController;
}  // namespace _Vantrel

namespace engine {
class Canvas;
class Engine;
class Image;
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace app {

class Trace {
public:
    /// Starts tracing the services, scene loads, ads, analytics, review requests, scheduled
    /// notifications, stored dates, quality levels, URL opens, quit requests and log lines.
    /// Make it once the game's data assets exist (the currency event is one).
    Trace(engine::Engine& engine, std::ostream& out);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    template <class... A>
    void Line(fmt::format_string<A...> format, A&&... args) {
        Write(fmt::format(format, std::forward<A>(args)...));
    }

    /// The scene load in progress and the pages that were shown or hidden in the frame.
    void AfterFrame();
    void StepStarted(const Step& step);
    /// Coins, gems, lives and stars, when the save-data manager is there.
    void Currencies();

private:
    struct Page {
        engine::Ref<engine::Canvas> canvas;
        std::string name;
        std::vector<std::string> texts;
    };

    void Write(const std::string& text);
    void Watch(LevelManagerNew& level);
    /// A tower-defense level: its states, waves, enemies, home bases and currency.
    void Watch(TowerDefense::Level::LevelManager& level);
    /// Its towers placed, upgraded, downgraded and sold (TraceTowers.cpp).
    void WatchTowers();
    /// Shots fired by kind, hits and kills, while the level lasts.
    void WatchWeapons(std::vector<engine::Subscription>& subscriptions);
    /// Reports each gate of a checkpoint course passed, right or wrong.
    void WatchCourse(CheckpointsManager& course);
    /// The cutscenes and the player's input switches of the scene just loaded.
    void WatchCutscenes();
    void WatchServices();
    /// The tower-defense level's interface (TraceDefenseInterface.cpp): its states, the
    /// ghost's spot, the selection and the end screen.
    void WatchDefenseInterface();
    // The open world (TraceOpenWorld.cpp).
    void WatchAnimals();
    void WatchOpenWorld();
    void DescribeSpawns();
    // The runner's character selection (TraceRunnerSelect.cpp).
    void WatchRunnerCharacters();
    void CheckRunnerCharacters();
    // The runner's flight (TraceRunner.cpp).
    void WatchRunner();
    void CheckRunner();
    // The level camera's look point and zoom, and the pause menu (TraceCamera.cpp).
    void WatchCameraAndPause();
    void DescribeCameraAndPause();
    // Pictures popping up, splashes, the music muted and the look cameras' rests
    // (TraceEffects.cpp).
    void WatchEffects();
    void DescribeEffects();
    void CheckLoadProgress();
    /// The animal the player plays in the scene just loaded: its model, material and stats.
    void DescribePlayer();
    /// Pages whose canvas went away (with its scene, or destroyed) are hidden.
    void ReportVanishedPages();
    void ScanPages();
    void CollectPages(engine::GameObject& object, int page, std::vector<Page>& pages) const;

    engine::Engine& m_Engine;
    std::ostream& m_Out;
    std::vector<engine::Subscription> m_Subscriptions;
    std::vector<engine::Subscription> m_LevelSubscriptions;
    std::vector<engine::Subscription> m_OpenWorldSubscriptions;
    std::vector<engine::Subscription> m_InterfaceSubscriptions;
    engine::Ref<LevelManagerNew> m_Level;
    std::vector<engine::Subscription> m_DefenseSubscriptions;
    std::vector<engine::Subscription> m_CutsceneSubscriptions;
    int m_LogSink = 0;
    // Handlers bound where they cannot be removed hold this weakly, so they go quiet with the
    // trace.
    std::shared_ptr<Trace*> m_Self;
    std::shared_ptr<engine::AsyncOperation> m_Loading;
    float m_LoadingProgress = -1;
    // A scene's animal is set up by its first-frame steps, so it is described after them.
    bool m_DescribePlayer = false;
    std::vector<Page> m_Pages;
    engine::Ref<_Vantrel::CharacterScroller> m_Carousel;
    std::vector<bool> m_RunnerUnlocks;
    engine::Ref<_Vantrel::PlayerController> m_Craft;
    int m_SpeedItems = 0;
    engine::Ref<Core::Camera::CameraRig> m_CameraRig;
    /// The rig's view as last reported, and as it stood after the frame before.
    std::string m_CameraReported;
    std::string m_CameraLastFrame;
    engine::Ref<TowerDefense::UI::PauseMenu> m_PauseMenu;
    bool m_PauseMenuOpen = false;
    struct Picture {
        engine::Ref<engine::Image> image;
        /// The sprite it showed after the last frame, empty for none.
        std::string shown;
    };
    std::vector<Picture> m_Pictures;
    struct Splash {
        engine::Ref<engine::ParticleSystem> effect;
        int plays = 0;
    };
    std::vector<Splash> m_Splashes;
    struct LookView {
        engine::Ref<engine::VirtualCamera> camera;
        std::string reported;
        std::string lastFrame;
    };
    std::vector<LookView> m_LookViews;
    bool m_MusicMuted = false;
};

}  // namespace app
