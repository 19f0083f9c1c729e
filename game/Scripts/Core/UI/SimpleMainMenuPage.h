#pragma once
// Menu pages: a page switches its canvas (or, without one, its whole object) on and off and
// shows the save-data manager's currencies in its optional currency texts.

#include "Scripts/Core/UI/IMainMenuPage.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <functional>
#include <string>

namespace Core::UI {

/// Shows or hides a page's canvas, or its object when it has no canvas.
void SetPageVisible(engine::Component& page, const engine::Ref<engine::Canvas>& canvas,
                    bool visible);

/// What the simple page and the shop page share: a canvas (or the whole object) switched on and
/// off, the save-data manager's currencies in four optional texts, and events around showing.
class CurrencyTextsPage : public engine::Component, public IMainMenuPage {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> coinsCurrencyText;
    engine::Ref<engine::Text> gemsCurrencyText;
    engine::Ref<engine::Text> lifeCurrencyText;
    engine::Ref<engine::Text> starsCurrencyText;
    /// Raised after the page has become invisible.
    engine::EventList<> OnHide;
    /// Raised before the page becomes visible.
    engine::EventList<> OnShow;

    void Hide() override;
    void Show() override;
    void UpdateTexts();

protected:
    CurrencyTextsPage() = default;
};

class SimpleMainMenuPage : public CurrencyTextsPage {};

/// The shop page: behaves like a simple page, but is not one.
class ShowShopMenu : public CurrencyTextsPage {};

/// A mode page: shows the coins when it shows; no events.
class ShowModeMenu : public engine::Component, public IMainMenuPage {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> currencyText;

    void Hide() override;
    void Show() override;
};

/// The popup window: a question with an accept and a decline button. Whoever opens it adds
/// one click handler to each button, and each handler removes every handler from both.
class ShowModelWindow : public SimpleMainMenuPage {
public:
    engine::Ref<engine::Text> bodyText;
    engine::Ref<engine::Text> acceptButtonText;
    engine::Ref<engine::Text> declineText;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> declineButton;

    /// Sets the three texts; it does not show the window.
    void ShowMessage(const std::string& bodyString, const std::string& acceptbtnString,
                     const std::string& declinebtnString);
    /// Gives each button one click handler that does its action and then removes every
    /// handler from both buttons, so the next question starts clean.
    void SetAnswers(std::function<void()> onAccept, std::function<void()> onDecline);
};

/// Asks a question through the popup window, which its caller has shown: the three texts, then
/// the answers (SetAnswers).
void AskInModelWindow(ShowModelWindow& window, const std::string& body, const std::string& accept,
                      const std::string& decline, std::function<void()> onAccept,
                      std::function<void()> onDecline);

/// A modal UI subtree whose interaction a canvas group switches.
class Modal : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;

    virtual void CloseModal();
    virtual void Show();
    virtual void EnableInteractivity();
    virtual void DisableInteractivity();
    virtual void LazyLoad();
};

/// The base of pages that animate in and out.
class AnimatingMainMenuPage : public engine::Component, public IMainMenuPage {
public:
    engine::Ref<engine::Canvas> canvas;

    void Hide() override { BeginDeactivatingPage(); }
    void Show() override { BeginActivatingPage(); }

protected:
    /// Starts the exit animation; calls FinishedDeactivatingPage when it ends.
    virtual void BeginDeactivatingPage() = 0;
    virtual void FinishedDeactivatingPage();
    virtual void BeginActivatingPage();
    virtual void FinishedActivatingPage() = 0;
};

/// Shows and hides at once.
class BasicAnimatingMainMenuPage : public AnimatingMainMenuPage {
protected:
    void BeginDeactivatingPage() override { FinishedDeactivatingPage(); }
    void FinishedActivatingPage() override {}
};

}  // namespace Core::UI
