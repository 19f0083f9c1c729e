/*
 * Keeps a tab bar's backgrounds and its swapped objects in step with the selected tab. Buttons
 * register themselves at start and forward their pointer events to the group, which first repaints
 * the unselected tabs plain and then paints the one concerned. Because ResetTabs skips the
 * selected tab, selectedTab has to be up to date before it is called.
 */
#include "Scripts/MyScripts/UI/TabGroup.h"

#include "engine/core/Log.h"

namespace {

void ShowBackground(TabButton& button, const engine::Ref<engine::Sprite>& sprite) {
    if (button.background)
        button.background->sprite = sprite;
}

}  // namespace

void TabGroup::Subscribe(TabButton& button) {
    tabButtons.emplace_back(button);
}

void TabGroup::OnTabEnter(TabButton& button) {
    ResetTabs();
    if (!selectedTab || !selectedTab.Is(&button))
        ShowBackground(button, hover);
    engine::Log::Info("Entrou");
}

void TabGroup::OnTabExit(TabButton& /*button*/) {
    ResetTabs();
    engine::Log::Info("Saiu");
}

void TabGroup::OnTabSelected(TabButton& button) {
    // Clicking the tab that is already selected still raises its deselect event and then its
    // select event.
    if (selectedTab)
        selectedTab->Deselect();
    selectedTab = button;
    button.Select();
    ResetTabs();
    ShowBackground(button, click);
    engine::Log::Info("Clicou");

    // The tab's place among its siblings picks the object: the third sibling has index 2, so
    // objectsToSwap[2] goes on and the others off. An index past the list switches them all off.
    const int index = button.transform().GetSiblingIndex();
    for (std::size_t i = 0; i < objectsToSwap.size(); ++i) {
        if (engine::GameObject* object = objectsToSwap[i].get())
            object->SetActive(static_cast<int>(i) == index);
    }
    if (exit) {
        // Cleared first so that ResetTabs, inside ViewPause, also repaints the tab just clicked.
        selectedTab.reset();
        ViewPause();
        exit = false;
    }
}

void TabGroup::ResetTabs() {
    for (const engine::Ref<TabButton>& tab : tabButtons) {
        if (tab && tab != selectedTab)
            ShowBackground(*tab, defaut);
    }
}

void TabGroup::ViewPause() {
    ResetTabs();
    for (const engine::Ref<TabButton>& tab : tabButtons) {
        if (tab && tab->gameObject().name() == "Home") {
            selectedTab = tab;
            ShowBackground(*tab, click);
        }
    }
    // A bar with nothing to swap has nothing to show.
    if (!objectsToSwap.empty() && objectsToSwap.front())
        objectsToSwap.front()->SetActive(true);
}

void TabButton::Start() {
    if (tabGroup)
        tabGroup->Subscribe(*this);
    else
        engine::Log::Error(fmt::format("[UI] {} has no tab group", DebugName()));
}

void TabButton::OnPointerEnter() {
    if (tabGroup)
        tabGroup->OnTabEnter(*this);
}
void TabButton::OnPointerClick() {
    if (tabGroup)
        tabGroup->OnTabSelected(*this);
}
void TabButton::OnPointerExit() {
    if (tabGroup)
        tabGroup->OnTabExit(*this);
}
