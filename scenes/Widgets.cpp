/*
 * Assembles small UI object trees under a given parent and returns the component that the caller
 * goes on to set up. The larger builders are made from the smaller ones: a button holds a text,
 * and a popup holds a text and two buttons. Only PlaceOnScreen adds a screen rectangle, so the
 * other results need it before pointers can find them.
 */
#include "Widgets.h"

namespace scenes {

engine::Text& MakeText(engine::Transform& parent, const std::string& name,
                       const std::string& text) {
    auto& label = engine::GameObject::Create(name, &parent).AddComponent<engine::Text>();
    label.set_text(text);
    return label;
}

engine::Button& MakeButton(engine::Transform& parent, const std::string& label,
                           std::function<void()> onClick) {
    engine::GameObject& object = engine::GameObject::Create(label, &parent);
    auto& button = object.AddComponent<engine::Button>();
    // The label has to be the button's first child, since MakePopupWindow fetches it with
    // GetChild(0).
    MakeText(object.transform(), "Label", label);
    // Calling an empty function would throw, so none is added. Passing nullptr leaves the button
    // free for a listener attached later.
    if (onClick)
        button.onClick.AddListener(std::move(onClick));
    return button;
}

engine::RectTransform& PlaceOnScreen(engine::GameObject& object, engine::Vector2 at,
                                     engine::Vector2 size) {
    object.transform().set_position({at.x, at.y, 0});
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.size = size;
    return rect;
}

Core::UI::ShowModelWindow& MakePopupWindow(engine::Transform& parent, const std::string& name) {
    auto& window = MakePage<Core::UI::ShowModelWindow>(parent, name);
    window.bodyText = MakeText(window.transform(), "Body", "");
    window.acceptButton = MakeButton(window.transform(), "Accept", nullptr);
    window.acceptButtonText =
        window.acceptButton->transform().GetChild(0).gameObject().GetComponent<engine::Text>();
    window.declineButton = MakeButton(window.transform(), "Decline", nullptr);
    window.declineText =
        window.declineButton->transform().GetChild(0).gameObject().GetComponent<engine::Text>();
    return window;
}

TowerDefense::UI::ScorePanel& MakeScorePanel(engine::Transform& parent,
                                             engine::Sprite* achievedStar) {
    auto& panelObject = engine::GameObject::Create("ScorePanel", &parent);
    auto& panel = panelObject.AddComponent<TowerDefense::UI::ScorePanel>();
    for (int i = 0; i < 3; ++i) {
        // Index 0 holds Star1 and index 2 holds Star3.
        panel.starImages.emplace_back(
            engine::GameObject::Create("Star" + std::to_string(i + 1), &panelObject.transform())
                .AddComponent<engine::Image>());
    }
    panel.achievedStarSprite = achievedStar;
    panel.scoreText = MakeText(panelObject.transform(), "Score", "");
    panel.rewardText = MakeText(panelObject.transform(), "Reward", "");
    return panel;
}

}  // namespace scenes
