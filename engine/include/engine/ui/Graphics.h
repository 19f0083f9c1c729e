#pragma once
// What a UI element shows: text labels and images.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"

#include <string>
#include <string_view>

namespace engine {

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

}  // namespace engine
