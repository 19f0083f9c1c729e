#pragma once
// Stores the integer a UI control reports under a preference key scene data names.

#include "engine/core/Component.h"

#include <string>

class PlayerPrefIntSet : public engine::Component {
public:
    std::string prefParameter;

    /// Bound to a control's integer value-changed event; the value is stored and saved at
    /// once, as given: whoever reads the key checks it against its own list.
    void ValueChange(int value);
};
