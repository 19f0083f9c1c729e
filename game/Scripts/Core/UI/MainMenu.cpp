/*
 * Moves between menu pages by hiding m_CurrentPage, then showing the target and pushing it onto
 * the stack. Each move ends in ActivateCurrentPage, which is why both Back overloads pop their
 * target before it is shown again. A null page is logged and changes nothing.
 */
#include "Scripts/Core/UI/MainMenu.h"

#include "engine/core/Log.h"

namespace Core::UI {
namespace {
bool Given(IMainMenuPage* page, const char* operation) {
    if (page)
        return true;
    engine::Log::Error(fmt::format("[UI] {} needs a page; scene data left it empty", operation));
    return false;
}
}  // namespace

void MainMenu::ChangePage(IMainMenuPage* page) {
    if (!Given(page, "ChangePage"))
        return;
    DeactivateCurrentPage();
    ActivateCurrentPage(page);
}

void MainMenu::Back() {
    // With a single page there is nothing to go back to.
    if (m_PageStack.size() < 2)
        return;
    DeactivateCurrentPage();
    m_PageStack.pop_back();
    IMainMenuPage* previous = m_PageStack.back();
    // The target goes too, because ActivateCurrentPage pushes it again: [A, B] shrinks to [] and
    // ends as [A].
    m_PageStack.pop_back();
    ActivateCurrentPage(previous);
}

void MainMenu::Back(IMainMenuPage* page) {
    if (!Given(page, "Back"))
        return;
    // Bounds the loop so that back() never meets an empty vector; a page that isn't stacked
    // empties the stack and becomes its only entry.
    const std::size_t count = m_PageStack.size();
    for (std::size_t i = 0; i < count; ++i) {
        IMainMenuPage* popped = m_PageStack.back();
        m_PageStack.pop_back();
        if (popped == page)
            break;
    }
    DeactivateCurrentPage();
    ActivateCurrentPage(page);
}

void MainMenu::SafeBack(IMainMenuPage* page) {
    if (!Given(page, "SafeBack"))
        return;
    DeactivateCurrentPage();
    ActivateCurrentPage(page);
}

void MainMenu::DeactivateCurrentPage() {
    if (m_CurrentPage)
        m_CurrentPage->Hide();
}

void MainMenu::ActivateCurrentPage(IMainMenuPage* page) {
    m_CurrentPage = page;
    page->Show();
    m_PageStack.push_back(page);
}

}  // namespace Core::UI
