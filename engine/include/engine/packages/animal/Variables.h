#pragma once
// Stand-ins for the animal character-controller package's shared variables: values that notify
// their listeners when written, an event asset that takes a text, and the components that show a
// text variable on a label and a float variable on a slider.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <string>
#include <utility>

namespace engine::animal {

/// A shared variable; every write notifies the listeners with the value written.
template <class T>
class Variable : public Asset {
public:
    const T& Value() const { return m_Value; }
    void SetValue(T value) {
        m_Value = std::move(value);
        OnValueChanged.Raise(m_Value);
    }
    Event<const T&> OnValueChanged;

private:
    T m_Value{};
};

using StringVar = Variable<std::string>;
using IntVar = Variable<int>;
using FloatVar = Variable<float>;
using BoolVar = Variable<bool>;

/// An event asset that takes a text; its listeners are bound in scene data.
class TextEvent : public Asset {
public:
    EventList<const std::string&> Response;
    void Invoke(const std::string& value) { Response.Invoke(value); }
};

/// Shows a text variable on a label while enabled.
class StringVarText : public Component {
public:
    Ref<StringVar> variable;
    Ref<Text> label;

    void OnEnable() override {
        if (!variable || !label)
            return;
        label->set_text(variable->Value());
        m_Changed = variable->OnValueChanged.Subscribe([this](const std::string& value) {
            if (label)
                label->set_text(value);
        });
    }
    void OnDisable() override { m_Changed.Reset(); }

private:
    Subscription m_Changed;
};

/// Shows a float variable on a slider while enabled.
class FloatVarSlider : public Component {
public:
    Ref<FloatVar> variable;
    Ref<Slider> slider;

    void OnEnable() override;
    void OnDisable() override { m_Changed.Reset(); }

private:
    Subscription m_Changed;
};

}  // namespace engine::animal
