/*
 * Switches menu pages on and off and fills their currency texts from GameManager. Values are read
 * at the moment a page shows, so a later change appears only after another UpdateTexts or Show.
 * The popup's two answers share one cleanup step, which ties the buttons together: answering with
 * one also disarms the other. Modals work through a canvas group, and animated pages split showing
 * and hiding into begin and finish steps.
 */
#include "Scripts/Core/UI/SimpleMainMenuPage.h"

#include "Scripts/TowerDefense/Game/GameManager.h"

#include <string>

namespace Core::UI {
namespace {

using TowerDefense::Game::GameManager;

void ShowNumber(const engine::Ref<engine::Text>& text, int value) {
    if (text)
        text->set_text(std::to_string(value));
}

}  // namespace

void SetPageVisible(engine::Component& page, const engine::Ref<engine::Canvas>& canvas,
                    bool visible) {
    if (canvas) {
        canvas->set_enabled(visible);
    } else {
        page.gameObject().SetActive(visible);
    }
}

void CurrencyTextsPage::Show() {
    OnShow.Invoke();
    SetPageVisible(*this, canvas, true);
    UpdateTexts();
}

void CurrencyTextsPage::Hide() {
    SetPageVisible(*this, canvas, false);
    OnHide.Invoke();
}

void CurrencyTextsPage::UpdateTexts() {
    // A page without currency texts never needs the save manager, so it stops before the lookup.
    if (!coinsCurrencyText && !gemsCurrencyText && !lifeCurrencyText && !starsCurrencyText)
        return;
    const GameManager* save = GameManager::instance();
    if (!save)
        return;  // no save-data manager: the texts keep what they show
    ShowNumber(coinsCurrencyText, save->coinsCurrency());
    ShowNumber(gemsCurrencyText, save->gemsCurrency());
    ShowNumber(lifeCurrencyText, save->lifeCurrency());
    ShowNumber(starsCurrencyText, save->starsCurrency());
}

void ShowModeMenu::Show() {
    SetPageVisible(*this, canvas, true);
    if (!currencyText)
        return;
    if (const GameManager* save = GameManager::instance())
        ShowNumber(currencyText, save->coinsCurrency());
}

void ShowModeMenu::Hide() {
    SetPageVisible(*this, canvas, false);
}

void ShowModelWindow::ShowMessage(const std::string& bodyString, const std::string& acceptbtnString,
                                  const std::string& declinebtnString) {
    bodyText->set_text(bodyString);
    acceptButtonText->set_text(acceptbtnString);
    declineText->set_text(declinebtnString);
}

// Adds to the listeners already there, so call it once per question; a second call before a click
// would make one click run two actions.
void ShowModelWindow::SetAnswers(std::function<void()> onAccept, std::function<void()> onDecline) {
    // A handle instead of a bare `this`: the answer's action may destroy the window, and clear
    // then finds the handle empty and leaves the buttons alone.
    const engine::Ref<ShowModelWindow> self(*this);
    auto clear = [self] {
        if (!self)
            return;
        self->acceptButton->onClick.RemoveAllListeners();
        self->declineButton->onClick.RemoveAllListeners();
    };
    acceptButton->onClick.AddListener([onAccept = std::move(onAccept), clear] {
        // An empty std::function throws when called, so an answer without an action is skipped and
        // only the cleanup runs.
        if (onAccept)
            onAccept();
        clear();
    });
    declineButton->onClick.AddListener([onDecline = std::move(onDecline), clear] {
        if (onDecline)
            onDecline();
        clear();
    });
}

void AskInModelWindow(ShowModelWindow& window, const std::string& body, const std::string& accept,
                      const std::string& decline, std::function<void()> onAccept,
                      std::function<void()> onDecline) {
    window.ShowMessage(body, accept, decline);
    window.SetAnswers(std::move(onAccept), std::move(onDecline));
}

void Modal::Show() {
    // Must come first, because EnableInteractivity dereferences canvasGroup.
    LazyLoad();
    gameObject().SetActive(true);
    EnableInteractivity();
}

// Does no lookup of its own: canvasGroup must already be set, by its owner or by an earlier Show.
void Modal::CloseModal() {
    gameObject().SetActive(false);
    DisableInteractivity();
}

void Modal::EnableInteractivity() {
    canvasGroup->interactable = true;
}
void Modal::DisableInteractivity() {
    canvasGroup->interactable = false;
}

void Modal::LazyLoad() {
    if (!canvasGroup)
        canvasGroup = GetComponent<engine::CanvasGroup>();
}

// Visible from the start, so that an entrance animation can be seen; FinishedActivatingPage is not
// called from here.
void AnimatingMainMenuPage::BeginActivatingPage() {
    SetPageVisible(*this, canvas, true);
}
// The page is switched off only at this point, which keeps it visible while an exit animation
// runs.
void AnimatingMainMenuPage::FinishedDeactivatingPage() {
    SetPageVisible(*this, canvas, false);
}

}  // namespace Core::UI
