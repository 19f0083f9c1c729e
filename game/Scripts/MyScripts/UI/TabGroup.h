#pragma once
// A tab bar: one tab selected at a time, each tab's background showing its state (plain,
// hovered, selected), and one object per tab of which the selected tab's is active. The bar
// starts on its tab named "Home" with the first object active.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphics.h"

#include <vector>

class TabButton;

class TabGroup : public engine::Component {
public:
    /// Filled as the tabs start.
    std::vector<engine::Ref<TabButton>> tabButtons;
    engine::Ref<TabButton> selectedTab;
    engine::Ref<engine::Sprite> hover;
    engine::Ref<engine::Sprite> click;
    engine::Ref<engine::Sprite> defaut;
    /// One object per tab, in the tabs' sibling order.
    std::vector<engine::Ref<engine::GameObject>> objectsToSwap;
    /// When set, the next selection returns the bar to its home tab afterwards.
    bool exit = false;

    void Start() override { ViewPause(); }

    void Subscribe(TabButton& button);
    void OnTabEnter(TabButton& button);
    void OnTabExit(TabButton& button);
    void OnTabSelected(TabButton& button);
    /// Every tab but the selected one shows the plain background.
    void ResetTabs();
    /// Back to the home tab, without raising its events, and the first object active.
    void ViewPause();
    void Exit() { exit = true; }
};

class TabButton : public engine::Component {
public:
    engine::Ref<TabGroup> tabGroup;
    engine::EventList<> onTabSelected;
    engine::EventList<> onTabDeselected;
    engine::Ref<engine::Image> background;

    void Start() override;

    // Pointer events.
    void OnPointerEnter();
    void OnPointerClick();
    void OnPointerExit();

    void Select() { onTabSelected.Invoke(); }
    void Deselect() { onTabDeselected.Invoke(); }
};
