#pragma once
// The page switcher: hides the current page, shows the next and keeps every page shown on a
// stack, so that "back" returns to the page before or to a named page further down.

#include "Scripts/Core/UI/IMainMenuPage.h"

#include "engine/core/Component.h"

#include <vector>

namespace Core::UI {

class MainMenu : public engine::Component {
public:
    /// Hides the current page, then shows `page` and pushes it.
    virtual void ChangePage(IMainMenuPage* page);
    /// Returns to the page below the current one; with fewer than two pages it does nothing.
    virtual void Back();
    /// Returns to `page`, dropping every entry above it and its own, then shows and pushes it.
    virtual void Back(IMainMenuPage* page);
    void SafeBack(IMainMenuPage* page);

    IMainMenuPage* currentPage() const { return m_CurrentPage; }
    /// Bottom first.
    const std::vector<IMainMenuPage*>& pageStack() const { return m_PageStack; }

protected:
    void DeactivateCurrentPage();
    void ActivateCurrentPage(IMainMenuPage* page);

private:
    IMainMenuPage* m_CurrentPage = nullptr;
    std::vector<IMainMenuPage*> m_PageStack;
};

}  // namespace Core::UI
