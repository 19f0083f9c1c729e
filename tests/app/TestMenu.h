#pragma once
// A small menu scene the app tests play on, built like the game's: an outer canvas with pages
// that switch their canvases, buttons labelled by a text below them, and a scene that loads
// another one asynchronously.
//
//   "Menu"       Canvas
//                  StartPage (shown): "Welcome", buttons HiddenBegin (inactive) "Begin",
//                             StartButton "Begin" (switches to NextPage), LockedButton
//                             "Locked door" (in a canvas group that takes no clicks)
//                  NextPage (hidden): "Next page", buttons QuitButton "Quit", SiteButton
//                             "Website", LoadButton "Load" (loads "Level" asynchronously)
//                KeyWatcher (records the frames in which Space went down)
//   "Level"      Goal, a mission level manager, and a button WinButton "Win" that wins it
//   "Shop"       Counter (a canvas): items Antler, Collar and Bone, each with a label (the
//                collar's reads "Golden Collar") and a button BuyButton "Buy"; a slider
//                Volume, a dropdown Quality (Low, High) and a toggle Music; outside it the
//                triggers Pond and Den

#include "Scripts/MyScripts/LevelManagerNew.h"

#include "support/EngineTest.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

class KeyWatcher : public engine::Component {
public:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::Space))
            framesPressed.push_back(engine::Time::frameCount());
    }
    std::vector<int> framesPressed;
};

inline engine::Text& AddText(engine::Transform& parent, const std::string& name,
                             const std::string& text) {
    auto& label = engine::GameObject::Create(name, &parent).AddComponent<engine::Text>();
    label.set_text(text);
    return label;
}

inline engine::Button& AddButton(engine::Transform& parent, const std::string& name,
                                 const std::string& label, std::function<void()> onClick) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& button = object.AddComponent<engine::Button>();
    AddText(object.transform(), "Label", label);
    button.onClick.AddListener(std::move(onClick));
    return button;
}

inline engine::Canvas& AddPage(engine::Transform& parent, const std::string& name, bool shown) {
    auto& canvas = engine::GameObject::Create(name, &parent).AddComponent<engine::Canvas>();
    canvas.set_enabled(shown);
    return canvas;
}

/// Registers "Menu", "Level" and "Shop"; `clicks` records the buttons clicked, by object name
/// ("Buy Antler" for the shop's).
inline void RegisterTestScenes(engine::Engine& engine, testsupport::Recorder& clicks) {
    engine.RegisterScene("Menu", [&clicks] {
        engine::Transform& root =
            engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>().transform();
        engine::Canvas& start = AddPage(root, "StartPage", true);
        engine::Canvas& next = AddPage(root, "NextPage", false);
        engine::Ref<engine::Canvas> startRef(start), nextRef(next);

        AddText(start.transform(), "Title", "Welcome");
        AddButton(start.transform(), "HiddenBegin", "Begin", [&clicks] { clicks("HiddenBegin"); })
            .gameObject()
            .SetActive(false);
        AddButton(start.transform(), "StartButton", "Begin", [&clicks, startRef, nextRef] {
            clicks("StartButton");
            startRef->set_enabled(false);
            nextRef->set_enabled(true);
        });
        engine::GameObject& locked = engine::GameObject::Create("Locks", &start.transform());
        locked.AddComponent<engine::CanvasGroup>().interactable = false;
        AddButton(locked.transform(), "LockedButton", "Locked door",
                  [&clicks] { clicks("LockedButton"); });

        AddText(next.transform(), "Title", "Next page");
        AddButton(next.transform(), "QuitButton", "Quit", [&clicks] {
            clicks("QuitButton");
            engine::Application::Quit();
        });
        AddButton(next.transform(), "SiteButton", "Website", [&clicks] {
            clicks("SiteButton");
            engine::Application::OpenURL("https://example.org/brackenholt");
        });
        AddButton(next.transform(), "LoadButton", "Load", [&clicks] {
            clicks("LoadButton");
            engine::SceneManager::LoadSceneAsync("Level");
        });

        engine::GameObject::Create("Keys").AddComponent<KeyWatcher>();
    });

    engine.RegisterScene("Level", [&clicks] {
        auto& level = engine::GameObject::Create("Goal").AddComponent<LevelManagerNew>();
        engine::Ref<LevelManagerNew> levelRef(level);
        engine::Transform& root =
            engine::GameObject::Create("Hud").AddComponent<engine::Canvas>().transform();
        AddButton(root, "WinButton", "Win", [&clicks, levelRef] {
            clicks("WinButton");
            levelRef->Win();
        });
    });

    engine.RegisterScene("Shop", [&clicks] {
        engine::Transform& counter =
            engine::GameObject::Create("Counter").AddComponent<engine::Canvas>().transform();
        for (const auto& [item, label] : {std::pair<const char*, const char*>{"Antler", "Antler"},
                                          {"Collar", "Golden Collar"},
                                          {"Bone", "Bone"}}) {
            engine::Transform& shelf = engine::GameObject::Create(item, &counter).transform();
            AddText(shelf, "Name", label);
            AddButton(shelf, "BuyButton", "Buy",
                      [&clicks, item] { clicks(std::string("Buy ") + item); });
        }
        engine::GameObject::Create("Volume", &counter).AddComponent<engine::Slider>();
        engine::GameObject::Create("Quality", &counter).AddComponent<engine::Dropdown>().options = {
            "Low", "High"};
        engine::GameObject::Create("Music", &counter).AddComponent<engine::Toggle>();
        for (const char* trigger : {"Pond", "Den"})
            engine::GameObject::Create(trigger).AddComponent<engine::BoxCollider>().isTrigger =
                true;
    });
}

}  // namespace apptest
