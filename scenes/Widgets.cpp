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
    MakeText(object.transform(), "Label", label);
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

}  // namespace scenes
