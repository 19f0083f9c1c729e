// The page stack and the pages menus are built from: changing pages, going back one page or to
// a named page, the popup window and the way callers ask their question through it, the
// simple, shop and mode pages, the modal and the instantly animating page.

#include "Scripts/Core/UI/MainMenu.h"
#include "Scripts/Core/UI/SimpleMainMenuPage.h"
#include "Scripts/TowerDefense/Game/GameManager.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using Core::UI::IMainMenuPage;
using Core::UI::MainMenu;
using engine::GameObject;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Recorder;
using TowerDefense::Game::GameManager;

/// A page that only records when the stack shows and hides it.
class RecordingPage : public IMainMenuPage {
public:
    // The recorder is kept as a pointer, so it must outlive the page. Several pages can share one
    // recorder, which puts their calls into a single list and lets a test check the order across
    // pages.
    RecordingPage(std::string name, Recorder& recorder)
        : m_Name(std::move(name)), m_Recorder(&recorder) {}
    void Hide() override { (*m_Recorder)("hide " + m_Name); }
    void Show() override { (*m_Recorder)("show " + m_Name); }

private:
    std::string m_Name;
    Recorder* m_Recorder;
};

// -------------------------------------------------------------------------------------------
// The stack

class PageStackTest : public testsupport::EngineTest {
protected:
    // Listed from the bottom of the stack to the top, so the last entry is the current page.
    std::vector<IMainMenuPage*> Stack() const { return menu.pageStack(); }

    /// Shows `pages` one after the other, the first on the empty stack, and forgets the calls.
    void Open(std::vector<IMainMenuPage*> pages) {
        // Back with a page is also the way to open the first page: on an empty stack there is
        // nothing to hide, so the page is just shown and pushed. `pages` must not be empty, since
        // front() of an empty vector is undefined.
        menu.Back(pages.front());
        for (std::size_t i = 1; i < pages.size(); ++i)
            menu.ChangePage(pages[i]);
        // The calls made while opening are dropped here, so a test's expectations cover just the
        // operation it runs next.
        calls.clear();
    }

    // Declared before the pages that point to it, so it is built before them and destroyed after
    // them.
    Recorder calls;
    RecordingPage start{"start", calls};
    RecordingPage main{"main", calls};
    RecordingPage shop{"shop", calls};
    RecordingPage window{"window", calls};
    // The component sits on an engine object and the fixture holds just a reference to it. The
    // base class constructor has run before this initializer, so the engine set up there is ready
    // when the object is created.
    MainMenu& menu = GameObject::Create("Menu").AddComponent<MainMenu>();
};

TEST_F(PageStackTest, TheFirstPageIsShownOnTheEmptyStackAndNothingIsHidden) {
    menu.Back(&start);

    EXPECT_THAT(calls.calls, ElementsAre("show start"));
    EXPECT_THAT(Stack(), ElementsAre(&start));
    EXPECT_EQ(menu.currentPage(), &start);
}

// The order matters as well as the calls: the old page is hidden before the new one shows, so the
// two are not up at the same time.
TEST_F(PageStackTest, ChangePageHidesTheCurrentPageThenShowsAndPushesTheNext) {
    Open({&start});

    menu.ChangePage(&main);

    EXPECT_THAT(calls.calls, ElementsAre("hide start", "show main"));
    EXPECT_THAT(Stack(), ElementsAre(&start, &main));
    EXPECT_EQ(menu.currentPage(), &main);
}

// Unlike Back without a page, ChangePage works on an empty stack: the hide step is skipped and the
// page becomes the bottom entry.
TEST_F(PageStackTest, ChangePageWithNoCurrentPageOnlyShows) {
    menu.ChangePage(&main);

    EXPECT_THAT(calls.calls, ElementsAre("show main"));
    EXPECT_THAT(Stack(), ElementsAre(&main));
}

TEST_F(PageStackTest, BackReturnsToThePageBelowTheCurrentOne) {
    Open({&start, &main, &shop});

    menu.Back();
    EXPECT_THAT(calls.calls, ElementsAre("hide shop", "show main"));
    EXPECT_THAT(Stack(), ElementsAre(&start, &main));

    calls.clear();
    menu.Back();
    EXPECT_THAT(calls.calls, ElementsAre("hide main", "show start"));
    EXPECT_THAT(Stack(), ElementsAre(&start));
    EXPECT_EQ(menu.currentPage(), &start);
}

// Going back needs a page below the current one. With one page left, popping it would leave the
// menu with nothing to show, so the call is ignored. That is a normal case and logs no error,
// unlike passing a null page.
TEST_F(PageStackTest, BackWithFewerThanTwoPagesDoesNothing) {
    menu.Back();
    EXPECT_THAT(calls.calls, IsEmpty());
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_EQ(menu.currentPage(), nullptr);

    Open({&start});
    menu.Back();
    EXPECT_THAT(calls.calls, IsEmpty());
    EXPECT_THAT(Stack(), ElementsAre(&start));
    EXPECT_EQ(menu.currentPage(), &start);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ChangePage does not compare the new page with the current one. The stack grows from start, main
// to start, main, main, so the next Back hides and shows the same page and uses up just the extra
// entry.
TEST_F(PageStackTest, ChangingToTheCurrentPageShowsItAgainAndStacksItTwice) {
    Open({&start, &main});

    menu.ChangePage(&main);
    EXPECT_THAT(calls.calls, ElementsAre("hide main", "show main"));
    EXPECT_THAT(Stack(), ElementsAre(&start, &main, &main));

    calls.clear();
    menu.Back();
    EXPECT_THAT(calls.calls, ElementsAre("hide main", "show main"));
    EXPECT_THAT(Stack(), ElementsAre(&start, &main));
}

// Back with a page hides the current page, drops entries from the top until it meets the target,
// then shows the target. From start, main, shop, a Back to start drops main without a hide call,
// because main was already hidden. A target that is not on the stack empties it and becomes its
// single entry.
TEST_F(PageStackTest, BackToAPageDropsEveryEntryAboveIt) {
    // The stack must compare pages by address. Going back to the twin therefore has to clear the
    // whole stack rather than stop at main, although both record the same text.
    RecordingPage twin{"main", calls};  // shows the same as the main page, but is another page
    struct Case {
        const char* what;
        IMainMenuPage* target;
        std::vector<std::string> calls;
        std::vector<IMainMenuPage*> stack;
    };
    const std::vector<Case> cases = {
        {"the bottom page", &start, {"hide shop", "show start"}, {&start}},
        {"a page in the middle", &main, {"hide shop", "show main"}, {&start, &main}},
        {"the current page", &shop, {"hide shop", "show shop"}, {&start, &main, &shop}},
        {"a page not on the stack", &window, {"hide shop", "show window"}, {&window}},
        {"a page equal to one on the stack", &twin, {"hide shop", "show main"}, {&twin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own menu, because Back changes the stack and the next case expects
        // start, main, shop again. The pages can be shared, as they hold no shown or hidden state.
        MainMenu& fresh = GameObject::Create("Menu").AddComponent<MainMenu>();
        fresh.Back(&start);
        fresh.ChangePage(&main);
        fresh.ChangePage(&shop);
        calls.clear();

        fresh.Back(c.target);

        EXPECT_EQ(calls.calls, c.calls);
        EXPECT_EQ(fresh.pageStack(), c.stack);
        EXPECT_EQ(fresh.currentPage(), c.target);
    }
}

// The search runs from the top. In start, main, shop, main, window it drops window and stops at
// the second main, leaving four entries. A search from the bottom would have cut the stack down to
// start, main.
TEST_F(PageStackTest, BackToAPageThatIsOnTheStackTwiceStopsAtItsTopmostEntry) {
    Open({&start, &main, &shop, &main, &window});

    menu.Back(&main);

    EXPECT_THAT(calls.calls, ElementsAre("hide window", "show main"));
    EXPECT_THAT(Stack(), ElementsAre(&start, &main, &shop, &main));
}

// Despite its name, SafeBack does not unwind. Start is already at the bottom, yet it is pushed a
// second time on top of main, where Back(&start) would have dropped main.
TEST_F(PageStackTest, SafeBackChangesPageLikeChangePage) {
    Open({&start, &main});

    menu.SafeBack(&start);

    EXPECT_THAT(calls.calls, ElementsAre("hide main", "show start"));
    EXPECT_THAT(Stack(), ElementsAre(&start, &main, &start));
}

// A null page must be refused before anything is hidden or popped. Otherwise the menu would lose
// its current page without getting a new one.
TEST_F(PageStackTest, AnOperationGivenNoPageIsLoggedAndChangesNothing) {
    struct Case {
        const char* operation;
        std::function<void(MainMenu&)> call;
    };
    const std::vector<Case> cases = {
        {"ChangePage", [](MainMenu& m) { m.ChangePage(nullptr); }},
        {"Back", [](MainMenu& m) { m.Back(nullptr); }},
        {"SafeBack", [](MainMenu& m) { m.SafeBack(nullptr); }},
    };
    // Opened once for all the cases, since a refused call has to leave the stack as it was for the
    // next case.
    Open({&start, &main});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Cleared for each case, so a message from an earlier operation cannot satisfy this one's
        // check.
        log.Clear();

        c.call(menu);

        // The message must carry the name of the operation that was called, so SafeBack has to
        // report under its own name even though it otherwise behaves like ChangePage.
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(c.operation) + " needs a page"));
        EXPECT_THAT(calls.calls, IsEmpty());
        EXPECT_THAT(Stack(), ElementsAre(&start, &main));
        EXPECT_EQ(menu.currentPage(), &main);
    }
}

// -------------------------------------------------------------------------------------------
// The popup window and how a caller asks its question through it

class PopupPageTest : public testsupport::EngineTest {
protected:
    // Builds the menu scene with three hidden pages and fills in the popup's references by hand.
    // The builder sets the fixture's pointers, so they can be used once LoadScene has returned.
    // The main page is opened last and forms the bottom of the stack in the tests below.
    PopupPageTest() {
        LoadScene("Menu", [this] {
            GameObject& root = GameObject::Create("Menu");
            menu = &root.AddComponent<MainMenu>();
            mainPage = &Page<Core::UI::SimpleMainMenuPage>(root, "MainPage");
            shopPage = &Page<Core::UI::ShowShopMenu>(root, "ShopPage");
            popup = &Page<Core::UI::ShowModelWindow>(root, "ModelWindow");
            popup->bodyText = Label(*popup, "Body");
            popup->acceptButton = ButtonOf(*popup, "Accept");
            popup->acceptButtonText = Label(*popup->acceptButton, "Label");
            popup->declineButton = ButtonOf(*popup, "Decline");
            popup->declineText = Label(*popup->declineButton, "Label");
        });
        menu->Back(mainPage);
    }

    // Puts a page of type P on a child of `parent`. P must be a component with a `canvas`
    // reference. Because it gets a canvas, showing the page switches the canvas and leaves its
    // object active.
    template <class P>
    static P& Page(GameObject& parent, const std::string& name) {
        GameObject& object = GameObject::Create(name, &parent.transform());
        auto& canvas = object.AddComponent<engine::Canvas>();
        // Switched off so that the page counts as hidden until the menu shows it.
        canvas.set_enabled(false);
        auto& page = object.AddComponent<P>();
        page.canvas = canvas;
        return page;
    }
    static engine::Text& Label(engine::Component& parent, const std::string& name) {
        return GameObject::Create(name, &parent.transform()).AddComponent<engine::Text>();
    }
    static engine::Button& ButtonOf(engine::Component& parent, const std::string& name) {
        return GameObject::Create(name, &parent.transform()).AddComponent<engine::Button>();
    }

    /// Opens the window as a page and binds one handler to each button; each handler does its
    /// action and then clears both buttons.
    void Ask(std::function<void()> onAccept, std::function<void()> onDecline) {
        // Showing the window, filling its texts and binding its buttons are three separate steps,
        // and the caller does all of them. Handlers are added, not replaced, so both buttons must
        // be free of handlers when this is called.
        menu->ChangePage(popup);
        popup->ShowMessage("Not enough coins. Visit the shop?", "SHOP", "BACK");
        // The lambdas below outlive this function, so they capture the reference by value and not
        // a local variable.
        engine::Ref<Core::UI::ShowModelWindow> window(popup);
        auto clearBoth = [window] {
            window->acceptButton->onClick.RemoveAllListeners();
            window->declineButton->onClick.RemoveAllListeners();
        };
        // The answer runs first and may change the page. Clearing comes last because it empties
        // the event that is still calling this handler, and nothing in the handler is needed after
        // that.
        popup->acceptButton->onClick.AddListener([onAccept, clearBoth] {
            onAccept();
            clearBoth();
        });
        // Declining clears the accept button too. If it did not, the unused accept handler would
        // still be bound when the next question is asked.
        popup->declineButton->onClick.AddListener([onDecline, clearBoth] {
            onDecline();
            clearBoth();
        });
    }

    MainMenu* menu = nullptr;
    Core::UI::SimpleMainMenuPage* mainPage = nullptr;
    Core::UI::ShowShopMenu* shopPage = nullptr;
    Core::UI::ShowModelWindow* popup = nullptr;
};

// ShowMessage just writes texts. The window becomes visible when the menu changes to it, so a
// caller needs both calls.
TEST_F(PopupPageTest, ShowMessageFillsTheThreeTextsWithoutShowingTheWindow) {
    popup->ShowMessage("Spend 50 coins?", "YES", "NO");

    EXPECT_EQ(popup->bodyText->text(), "Spend 50 coins?");
    EXPECT_EQ(popup->acceptButtonText->text(), "YES");
    EXPECT_EQ(popup->declineText->text(), "NO");
    EXPECT_FALSE(engine::IsShown(*popup));
}

// Showing the window as a page binds nothing to its buttons. A caller that forgets to add handlers
// gets a window whose buttons do nothing.
TEST_F(PopupPageTest, TheWindowAsAPageShowsAndHidesLikeASimplePageAndAddsNoHandlers) {
    menu->ChangePage(popup);
    EXPECT_TRUE(engine::IsShown(*popup));
    EXPECT_FALSE(engine::IsShown(*mainPage));

    menu->Back();
    EXPECT_FALSE(engine::IsShown(*popup));
    EXPECT_TRUE(engine::IsShown(*mainPage));
    EXPECT_EQ(popup->acceptButton->onClick.listenerCount(), 0);
    EXPECT_EQ(popup->declineButton->onClick.listenerCount(), 0);
}

// Accepting pushes the shop above the window, so the window stays on the stack, hidden: MainPage,
// ModelWindow, ShopPage. Declining pops the window and leaves MainPage alone. Both answers must
// leave the window hidden and its buttons without handlers.
TEST_F(PopupPageTest, EachAnswerActsThenLeavesBothButtonsWithoutHandlers) {
    struct Case {
        const char* answer;
        bool accept;
        const char* shownPage;
        std::vector<std::string> stack;
    };
    const std::vector<Case> cases = {
        {"accept goes to the shop", true, "ShopPage", {"MainPage", "ModelWindow", "ShopPage"}},
        {"decline goes back", false, "MainPage", {"MainPage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Brings the stack back to the main page alone. After the accept case it still holds three
        // entries.
        menu->Back(mainPage);
        // The handlers capture this recorder by reference, so the click has to come before the end
        // of this iteration.
        Recorder answers;
        Ask(
            [&] {
                answers("accept");
                menu->ChangePage(shopPage);
            },
            [&] {
                answers("decline");
                menu->Back();
            });

        engine::Button& clicked = c.accept ? *popup->acceptButton : *popup->declineButton;
        clicked.OnPointerClick();

        EXPECT_THAT(answers.calls, ElementsAre(c.accept ? "accept" : "decline"));
        EXPECT_FALSE(engine::IsShown(*popup));
        std::vector<std::string> stack;
        // The page interface has no name, so each page is cast across to its component side to
        // reach its object. This relies on every page stacked here being a component.
        for (IMainMenuPage* page : menu->pageStack())
            stack.push_back(dynamic_cast<engine::Component*>(page)->gameObject().name());
        EXPECT_EQ(stack, c.stack);
        EXPECT_EQ(dynamic_cast<engine::Component*>(menu->currentPage())->gameObject().name(),
                  c.shownPage);
        EXPECT_EQ(popup->acceptButton->onClick.listenerCount(), 0);
        EXPECT_EQ(popup->declineButton->onClick.listenerCount(), 0);
    }
}

// If the decline had left the first accept handler bound, the later accept click would record
// "first accept" as well. The second accept handler does not change the page, so the window is
// still open for the extra click, which must find no handler.
TEST_F(PopupPageTest, TheNextQuestionStartsWithCleanButtons) {
    Recorder answers;
    Ask([&] { answers("first accept"); }, [&] { menu->Back(); });
    popup->declineButton->OnPointerClick();

    Ask([&] { answers("second accept"); }, [&] { answers("second decline"); });
    popup->acceptButton->OnPointerClick();
    popup->acceptButton->OnPointerClick();  // the handlers are gone after the first click

    EXPECT_THAT(answers.calls, ElementsAre("second accept"));
}

// -------------------------------------------------------------------------------------------
// Simple pages and the shop page: the same showing, hiding and currency texts

template <class P>
class MenuPageTest : public testsupport::EngineTest {
protected:
    /// A page on its own object; with `withCanvas` its canvas starts off, else its object
    /// starts inactive.
    P& MakePage(bool withCanvas) {
        // The two variants differ in what Show and Hide switch: the canvas when the page has one,
        // the whole object when `canvas` stays unset. Both start hidden, so that Show has
        // something to change.
        GameObject& object = GameObject::Create("Page");
        P& page = object.AddComponent<P>();
        if (withCanvas) {
            auto& canvas = object.AddComponent<engine::Canvas>();
            canvas.set_enabled(false);
            page.canvas = canvas;
        } else {
            object.SetActive(false);
        }
        return page;
    }

    // The default "-" cannot be mistaken for a currency value, so a test can tell a text that was
    // written from one that was left alone.
    engine::Text& Label(engine::Component& page, const std::string& name,
                        const std::string& text = "-") {
        auto& label = GameObject::Create(name, &page.transform()).AddComponent<engine::Text>();
        label.set_text(text);
        return label;
    }

    // Creates the manager that holds the saved currencies. A test that does not call this runs
    // without one, which is a case of its own below.
    GameManager& SaveDataManager() {
        LoadScene("Boot", [] { GameObject::Create("GameManager").AddComponent<GameManager>(); });
        return *GameManager::instance();
    }
};

using PageTypes = ::testing::Types<Core::UI::SimpleMainMenuPage, Core::UI::ShowShopMenu>;
// Each test below runs once per listed type. A type added here must offer `canvas`, `OnShow`,
// `OnHide` and the four currency texts under the same names.
TYPED_TEST_SUITE(MenuPageTest, PageTypes);

// The listeners look at the page at the moment they are called. If OnShow fired after the page
// became visible, or OnHide before it disappeared, the recorded text would end in "visible" and
// the comparison would fail.
TYPED_TEST(MenuPageTest, OnShowComesBeforeThePageIsVisibleAndOnHideAfterItIsInvisible) {
    for (const bool withCanvas : {true, false}) {
        SCOPED_TRACE(withCanvas ? "with a canvas" : "without a canvas");
        TypeParam& page = this->MakePage(withCanvas);
        Recorder calls;
        page.OnShow.AddListener(
            [&] { calls(engine::IsShown(page) ? "OnShow visible" : "OnShow"); });
        page.OnHide.AddListener(
            [&] { calls(engine::IsShown(page) ? "OnHide visible" : "OnHide"); });

        page.Show();
        EXPECT_TRUE(engine::IsShown(page));
        page.Hide();
        EXPECT_FALSE(engine::IsShown(page));

        EXPECT_THAT(calls.calls, ElementsAre("OnShow", "OnHide"));
    }
}

// Checks which switch was used, and not just that the page is shown. Switching off the object of a
// page with a canvas would stop its other components as well.
TYPED_TEST(MenuPageTest, APageWithACanvasSwitchesTheCanvasAndOneWithoutSwitchesItsObject) {
    TypeParam& withCanvas = this->MakePage(true);
    TypeParam& withoutCanvas = this->MakePage(false);

    withCanvas.Show();
    withoutCanvas.Show();
    EXPECT_TRUE(withCanvas.canvas->enabled());
    EXPECT_TRUE(withoutCanvas.gameObject().activeSelf());

    withCanvas.Hide();
    withoutCanvas.Hide();
    EXPECT_FALSE(withCanvas.canvas->enabled());
    EXPECT_TRUE(withCanvas.gameObject().activeSelf());  // its object keeps running
    EXPECT_FALSE(withoutCanvas.gameObject().activeSelf());
}

// The four amounts differ, so a value written into the wrong text is noticed.
TYPED_TEST(MenuPageTest, ShowingWritesTheSavedCurrenciesIntoTheTextsThatAreSet) {
    GameManager& save = this->SaveDataManager();
    save.set_coinsCurrency(250);
    save.set_gemsCurrency(12);
    save.set_lifeCurrency(7);
    save.set_starsCurrency(9);

    TypeParam& all = this->MakePage(true);
    all.coinsCurrencyText = this->Label(all, "Coins");
    all.gemsCurrencyText = this->Label(all, "Gems");
    all.lifeCurrencyText = this->Label(all, "Lives");
    all.starsCurrencyText = this->Label(all, "Stars");
    all.Show();
    EXPECT_EQ(all.coinsCurrencyText->text(), "250");
    EXPECT_EQ(all.gemsCurrencyText->text(), "12");
    EXPECT_EQ(all.lifeCurrencyText->text(), "7");
    EXPECT_EQ(all.starsCurrencyText->text(), "9");

    // Three of the texts are unset here. Show has to skip each unset text separately and still
    // write the gems.
    TypeParam& some = this->MakePage(true);
    some.gemsCurrencyText = this->Label(some, "Gems");
    some.Show();
    EXPECT_EQ(some.gemsCurrencyText->text(), "12");
}

// The texts are read from the save on Show and do not follow later changes. Setting the coins to
// 40 leaves 100 on screen until the page is hidden and shown again.
TYPED_TEST(MenuPageTest, EachShowReadsTheCurrenciesAgain) {
    GameManager& save = this->SaveDataManager();
    TypeParam& page = this->MakePage(true);
    page.coinsCurrencyText = this->Label(page, "Coins");
    page.Show();
    EXPECT_EQ(page.coinsCurrencyText->text(), "100");  // a fresh save's coins

    save.set_coinsCurrency(40);
    EXPECT_EQ(page.coinsCurrencyText->text(), "100");  // nothing refreshes while it is shown
    page.Hide();
    page.Show();
    EXPECT_EQ(page.coinsCurrencyText->text(), "40");
}

// A menu scene can run without the manager. Show must then leave the texts as they are and log no
// error.
TYPED_TEST(MenuPageTest, WithoutASaveDataManagerTheCurrencyTextsKeepWhatTheyShow) {
    TypeParam& page = this->MakePage(true);
    page.coinsCurrencyText = this->Label(page, "Coins", "coins");
    page.starsCurrencyText = this->Label(page, "Stars", "stars");

    page.Show();

    EXPECT_TRUE(engine::IsShown(page));
    EXPECT_EQ(page.coinsCurrencyText->text(), "coins");
    EXPECT_EQ(page.starsCurrencyText->text(), "stars");
    EXPECT_EQ(this->log.Count(LogLevel::Error), 0);
}

// -------------------------------------------------------------------------------------------
// The mode page

class ModePageTest : public testsupport::EngineTest {};

// The coins change to 5 before the page hides. The text still reading 321 afterwards proves that
// Hide does not refresh it.
TEST_F(ModePageTest, ShowsTheCoinsWhenItShowsAndLeavesThemWhenItHides) {
    LoadScene("Boot", [] { GameObject::Create("GameManager").AddComponent<GameManager>(); });
    GameObject& object = GameObject::Create("Modes");
    auto& page = object.AddComponent<Core::UI::ShowModeMenu>();
    page.currencyText =
        GameObject::Create("Coins", &object.transform()).AddComponent<engine::Text>();
    object.SetActive(false);

    GameManager::instance()->set_coinsCurrency(321);
    page.Show();
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(page.currencyText->text(), "321");

    GameManager::instance()->set_coinsCurrency(5);
    page.Hide();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(page.currencyText->text(), "321");
}

// Hide comes first, so that the later Show has a switched-off canvas to turn on.
TEST_F(ModePageTest, AModePageWithACanvasSwitchesTheCanvas) {
    GameObject& object = GameObject::Create("Modes");
    auto& canvas = object.AddComponent<engine::Canvas>();
    auto& page = object.AddComponent<Core::UI::ShowModeMenu>();
    page.canvas = canvas;

    page.Hide();
    EXPECT_FALSE(canvas.enabled());
    EXPECT_TRUE(object.activeSelf());
    page.Show();
    EXPECT_TRUE(canvas.enabled());
}

// Two pages share one object: one has no text, the other has a text but no manager to read from.
// Showing the first already activates the object, so the second Show runs on an active one.
TEST_F(ModePageTest, WithoutATextOrASaveDataManagerItOnlyShows) {
    GameObject& object = GameObject::Create("Modes");
    auto& bare = object.AddComponent<Core::UI::ShowModeMenu>();
    auto& labelled = object.AddComponent<Core::UI::ShowModeMenu>();
    labelled.currencyText = object.AddComponent<engine::Text>();
    labelled.currencyText->set_text("coins");
    object.SetActive(false);

    bare.Show();
    labelled.Show();

    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(labelled.currencyText->text(), "coins");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// -------------------------------------------------------------------------------------------
// The modal

class ModalPageTest : public testsupport::EngineTest {};

// A modal uses the canvas group it was given and falls back to the one on its own object when none
// is set. Both groups exist in both cases, so the test can tell which one was picked.
TEST_F(ModalPageTest, ShowActivatesAndEnablesInteractionAndCloseUndoesBoth) {
    struct Case {
        const char* what;
        bool groupFromEditor;
    };
    for (const Case c : {Case{"its own canvas group", false}, Case{"an editor group", true}}) {
        SCOPED_TRACE(c.what);
        GameObject& object = GameObject::Create("Modal");
        auto& own = object.AddComponent<engine::CanvasGroup>();
        auto& editor = GameObject::Create("Group").AddComponent<engine::CanvasGroup>();
        auto& modal = object.AddComponent<Core::UI::Modal>();
        if (c.groupFromEditor)
            modal.canvasGroup = editor;
        engine::CanvasGroup& used = c.groupFromEditor ? editor : own;
        engine::CanvasGroup& other = c.groupFromEditor ? own : editor;
        // Switched off so that Show visibly turns interaction on. The other group is left as
        // created and must come out unchanged.
        used.interactable = false;
        object.SetActive(false);

        modal.Show();
        EXPECT_TRUE(object.activeSelf());
        // Once Show has returned, the field names the group in use, even when it was left unset
        // and the modal took its own.
        EXPECT_TRUE(modal.canvasGroup.Is(&used));
        EXPECT_TRUE(used.interactable);

        modal.CloseModal();
        EXPECT_FALSE(object.activeSelf());
        EXPECT_FALSE(used.interactable);
        EXPECT_TRUE(other.interactable);  // never touched
    }
}

// -------------------------------------------------------------------------------------------
// The instantly animating page

class BasicAnimatingPageTest : public testsupport::EngineTest {};

// No frame passes between a page change and its checks, so any animation that needed time would
// fail here. The first page has a canvas and the second has none, which covers both ways of
// switching in one menu.
TEST_F(BasicAnimatingPageTest, ShowsAndHidesAtOnceThroughItsCanvasOrItsObject) {
    GameObject& withCanvas = GameObject::Create("WithCanvas");
    auto& canvas = withCanvas.AddComponent<engine::Canvas>();
    auto& canvasPage = withCanvas.AddComponent<Core::UI::BasicAnimatingMainMenuPage>();
    canvasPage.canvas = canvas;
    GameObject& withoutCanvas = GameObject::Create("WithoutCanvas");
    auto& objectPage = withoutCanvas.AddComponent<Core::UI::BasicAnimatingMainMenuPage>();

    MainMenu& menu = GameObject::Create("Menu").AddComponent<MainMenu>();
    menu.Back(&canvasPage);
    menu.ChangePage(&objectPage);
    EXPECT_FALSE(canvas.enabled());
    EXPECT_TRUE(withCanvas.activeSelf());
    EXPECT_TRUE(engine::IsShown(objectPage));

    menu.Back();
    EXPECT_TRUE(canvas.enabled());
    EXPECT_FALSE(withoutCanvas.activeSelf());
}

}  // namespace
