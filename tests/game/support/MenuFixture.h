#pragma once
// A small menu scene for the tests of what spends, grants and asks through the menu: the page
// switcher with a start, main, shop, options and messages page and the popup window, beside a
// save-data manager with a mixer. The popup's buttons are clicked as a player would.

#include "Scripts/Core/UI/SimpleMainMenuPage.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "Scripts/TowerDefense/UI/HUD/TowerDefenseMainMenu.h"
#include "Scripts/TowerDefense/UI/OptionsMenu.h"

#include "engine/platform/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>

namespace gametests {

class MenuFixture : public testsupport::EngineTest {
protected:
    using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;
    using Save = TowerDefense::Game::GameManager;

    MenuFixture() {
        mixer = &engine.CreateAsset<engine::AudioMixer>("Mixer");
        for (const char* parameter : {"Master", "Sfx", "Music"})
            mixer->Expose(parameter);
    }

    /// Loads the menu scene, showing its start page; `extra` adds to it inside the builder.
    void LoadMenu(const std::function<void()>& extra = {}, bool withSave = true) {
        LoadScene("Menu" + std::to_string(++m_Loads), [&] {
            if (withSave) {
                auto& save = engine::GameObject::Create("GameManager").AddComponent<Save>();
                save.gameMixer = mixer;
                save.masterVolumeParameter = "Master";
                save.sfxVolumeParameter = "Sfx";
                save.musicVolumeParameter = "Music";
            }
            engine::GameObject& root = engine::GameObject::Create("MainMenu");
            menu = &root.AddComponent<Menu>();
            menu->startMenu = Page<Core::UI::SimpleMainMenuPage>(root, "StartMenu");
            menu->mainMenu = Page<Core::UI::SimpleMainMenuPage>(root, "MainMenuPage");
            menu->shopSelectMenu = Page<Core::UI::ShowShopMenu>(root, "ShopMenu");
            menu->messagesMenu = Page<Core::UI::SimpleMainMenuPage>(root, "MessagesMenu");
            menu->optionsMenu = Page<TowerDefense::UI::OptionsMenu>(root, "OptionsMenu");
            auto& window = Page<Core::UI::ShowModelWindow>(root, "ModelWindow");
            window.bodyText = Text(window.transform(), "Body");
            window.acceptButton = Button(window.transform(), "Accept", window.acceptButtonText);
            window.declineButton = Button(window.transform(), "Decline", window.declineText);
            menu->modelWindow = window;
            if (extra)
                extra();
        });
    }

    Save& save() { return *Save::instance(); }
    Core::UI::ShowModelWindow& window() { return *menu->modelWindow; }

    /// The object name of the page shown last.
    std::string CurrentPage() const {
        return dynamic_cast<engine::Component&>(*menu->currentPage()).gameObject().name();
    }

    /// The popup's texts, "body | accept | decline".
    std::string Popup() {
        return window().bodyText->text() + " | " + window().acceptButtonText->text() + " | " +
               window().declineText->text();
    }

    void Accept() { window().acceptButton->OnPointerClick(); }
    void Decline() { window().declineButton->OnPointerClick(); }
    int Handlers() {
        return window().acceptButton->onClick.listenerCount() +
               window().declineButton->onClick.listenerCount();
    }

    Menu* menu = nullptr;
    engine::AudioMixer* mixer = nullptr;

private:
    template <class P>
    static P& Page(engine::GameObject& root, const std::string& name) {
        engine::GameObject& object = engine::GameObject::Create(name, &root.transform());
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.set_enabled(false);
        auto& page = object.AddComponent<P>();
        page.canvas = canvas;
        return page;
    }

    static engine::Text& Text(engine::Transform& parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent).AddComponent<engine::Text>();
    }

    static engine::Button& Button(engine::Transform& parent, const std::string& name,
                                  engine::Ref<engine::Text>& label) {
        engine::GameObject& object = engine::GameObject::Create(name, &parent);
        label = Text(object.transform(), "Label");
        return object.AddComponent<engine::Button>();
    }

    int m_Loads = 0;
};

}  // namespace gametests
