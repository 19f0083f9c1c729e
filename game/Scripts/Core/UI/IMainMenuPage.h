#pragma once

namespace Core::UI {

/// A page of a menu's page stack.
class IMainMenuPage {
public:
    virtual ~IMainMenuPage() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

}  // namespace Core::UI
