#pragma once
// User interface pieces as game code uses them: canvases, canvas groups, text labels, buttons
// with navigation links, sliders, toggles, dropdowns, images, layout containers, legacy
// animation, animator triggers and a video player. Nothing is drawn; the trace and the
// scenario runner read what would be on screen, and the event system (EventSystem.h) sends
// pointer events to the rectangles under pointers.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The root of a UI subtree; switching it off hides everything below it.
class Canvas : public Component {};

/// Switches interaction for a UI subtree.
class CanvasGroup : public Component {
public:
    bool interactable = true;
    /// When off, pointers pass through the subtree to whatever lies below it.
    bool blocksRaycasts = true;
    float alpha = 1;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

/// A text label: UTF-8 text in a colour. A label of alpha 0 shows nothing.
class Text : public Component {
public:
    const std::string& text() const { return m_Text; }
    /// Into the label's own buffer: a text that fits what it held before allocates nothing.
    void set_text(std::string_view text) { m_Text.assign(text); }
    Color color;

private:
    std::string m_Text;
};

class Sprite : public Asset {};

class Image : public Component {
public:
    Ref<Sprite> sprite;
    Color color;
    float fillAmount = 1;
};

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

/// A scrolled view; its position runs from 0 to 1 on each axis.
class ScrollRect : public Component {
public:
    Vector2 normalizedPosition{};
};

/// A UI rectangle of a size around its object's position; screen points are world x and y.
/// The pivot is where the position sits in the rectangle, (0, 0) its bottom-left corner.
class RectTransform : public Component {
public:
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    /// Whether pointers find it (see EventSystem).
    bool raycastTarget = true;
    /// The screen point relative to the rectangle's position.
    Vector2 ScreenPointToLocal(Vector3 screenPoint) const;
    bool ContainsScreenPoint(Vector3 screenPoint) const;
    /// The screen point at the rectangle's centre.
    Vector2 screenCenter() const;

    void OnEnable() override;
    void OnDisable() override;
};

struct RectTransformUtility {
    /// Whether the screen point lies in the rectangle, edges included.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
        return rect.ContainsScreenPoint({screenPoint.x, screenPoint.y, 0});
    }
};

/// Places its children in order; the child order is the layout order. With a `spacing`, each
/// frame's late step puts the active children one after another from the group's position,
/// each `spacing` pixels on from the one before (children made at run time find their place).
class LayoutGroup : public Component {
public:
    Vector2 spacing{};
    void LateUpdate() override;
};

/// Legacy animation: plays clips by name; what played is recorded.
class Animation : public Component {
public:
    void Play(const std::string& clip) { played.push_back(clip); }
    std::vector<std::string> played;
};

/// A video clip of a set length; when it has played to its end, `loopPointReached` is raised.
class VideoPlayer : public Component {
public:
    float length = 1;
    bool playOnAwake = true;
    Event<VideoPlayer&> loopPointReached;

    void Play();
    void Stop() { m_Playing = false; }
    bool isPlaying() const { return m_Playing; }

    void Start() override;
    void Update() override;

private:
    bool m_Playing = false;
    double m_Elapsed = 0;
};

/// True when the component's object is active, no canvas above it (or on it) is off, no
/// object on the way up is scaled to nothing and, for a text label, its alpha is above 0.
bool IsShown(const Component& component);
/// True when shown and no canvas group above it (or on it) forbids interaction.
bool IsInteractive(const Selectable& selectable);

}  // namespace engine
