#pragma once
// The controls a player works: buttons with navigation links, sliders, toggles and dropdowns.
// Pointer clicks come from the event system (EventSystem.h).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Selectable;

/// Links between controls for left, right, up and down navigation with the arrow keys. The
/// links are followed in every mode but None; Horizontal follows only the left and right ones,
/// Vertical only up and down.
struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

class Selectable : public Component {
public:
    bool interactable() const { return m_Interactable; }
    void set_interactable(bool value) { m_Interactable = value; }
    const Navigation& navigation() const { return m_Navigation; }
    void set_navigation(const Navigation& navigation) { m_Navigation = navigation; }
    /// Makes this the event system's selected control.
    void Select();

private:
    bool m_Interactable = true;
    Navigation m_Navigation;
};

/// A button: a click raises `onClick` when it is interactable, `clickRefused` when it is not.
/// Derived buttons may handle clicks their own way. Pointer clicks with the left button (or a
/// finger) and Return on the selected button all come to OnPointerClick().
class Button : public Selectable, public IPointerClickHandler {
public:
    EventList<> onClick;
    /// A click the button took no notice of, so the game may say why it is switched off.
    Event<> clickRefused;
    /// A click on the button.
    virtual void OnPointerClick();
    void OnPointerClick(PointerEventData& eventData) override;
};

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value() const { return m_Value; }
    /// Clamps to the range; a change raises onValueChanged, also when set from code.
    void set_value(float value);
    EventList<float> onValueChanged;

private:
    float m_Value = 0;
};

/// An on-off switch; a change, also from code, raises onValueChanged.
class Toggle : public Selectable {
public:
    bool isOn() const { return m_IsOn; }
    void set_isOn(bool on);
    EventList<bool> onValueChanged;

private:
    bool m_IsOn = true;
};

/// A list of entries of which one is chosen; its caption shows the chosen entry's text.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    EventList<int> onValueChanged;

    int value() const { return m_Value; }
    /// Clamps to the entries; a change raises onValueChanged, also when set from code.
    void set_value(int index);
    /// Chooses and shows the entry without raising onValueChanged.
    void SetValueWithoutNotify(int index);
    /// The entry whose text is `option`, or -1.
    int IndexOf(std::string_view option) const;

private:
    /// True when the chosen entry changed.
    bool Choose(int index);
    int m_Value = 0;
};

}  // namespace engine
