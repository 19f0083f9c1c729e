#pragma once
// Small builders of UI objects for scene data.

#include "Scripts/Core/UI/SimpleMainMenuPage.h"
#include "Scripts/TowerDefense/UI/ScorePanel.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <functional>
#include <string>

namespace scenes {

engine::Text& MakeText(engine::Transform& parent, const std::string& name, const std::string& text);

/// A button labelled `label`, its object named after the label, calling `onClick`.
engine::Button& MakeButton(engine::Transform& parent, const std::string& label,
                           std::function<void()> onClick);

/// A button whose click calls `call` on `target` (a member, or a function taking it) while the
/// target is there.
template <class Target, class F>
engine::Button& MakeButton(engine::Transform& parent, const std::string& label, Target&& target,
                           F&& call) {
    engine::Button& button = MakeButton(parent, label, nullptr);
    button.onClick.AddListener(target, std::forward<F>(call));
    return button;
}

/// Puts a UI object on the screen: a rectangle of `size` pixels centred on the screen point
/// `at`, so that pointers find it (taps, clicks and drags by position) and pointer input over
/// it counts as over the interface. Under a moving parent it keeps its offset from it.
engine::RectTransform& PlaceOnScreen(engine::GameObject& object, engine::Vector2 at,
                                     engine::Vector2 size);

/// A page object with its canvas, switched off until the page stack shows it.
template <class Page>
Page& MakePage(engine::Transform& parent, const std::string& name) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.set_enabled(false);
    auto& page = object.AddComponent<Page>();
    page.canvas = canvas;
    return page;
}

/// A popup window page (`ShowModelWindow`) with its body text and accept and decline buttons.
Core::UI::ShowModelWindow& MakePopupWindow(engine::Transform& parent, const std::string& name);

/// An end screen's score panel "ScorePanel": three star images, the score and the reward.
TowerDefense::UI::ScorePanel& MakeScorePanel(engine::Transform& parent,
                                             engine::Sprite* achievedStar);

}  // namespace scenes
