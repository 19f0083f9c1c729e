#pragma once
// The animal character-controller package's stand-in for a character's stats: a list of named
// values, bound to shared variables or the character's own, that attacks change in play.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/packages/animal/Variables.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::animal {

/// One stat of a character. With a variable bound, the stat's value is the variable's: reads
/// and writes go through it, so what a menu left there is what the character starts with.
/// What happens to the character in play (a hit) changes this character's value only.
struct Stat {
    std::string ID;
    float value = 0;
    Ref<FloatVar> variable;

    float Value() const { return m_InPlay ? *m_InPlay : variable ? variable->Value() : value; }
    void SetValue(float v) {
        m_InPlay.reset();
        if (variable)
            variable->SetValue(v);
        else
            value = v;
    }
    /// Adds `delta` to this character's value, never below 0; a bound variable is left alone.
    void Modify(float delta) { m_InPlay = std::max(0.0f, Value() + delta); }

    // This character's value once play changed it; set through Modify.
    std::optional<float> m_InPlay{};
};

/// A character's stat list, read and set by identifier or by position.
class Stats : public Component {
public:
    std::vector<Stat> stats;
    /// Raised with a stat's identifier when a change in play brings it to 0.
    EventList<const std::string&> OnStatEmpty;
    /// Announces every change in play (Modify) of any character's stat, after it.
    static inline Event<const Stats&, const Stat&> modified;

    /// The first stat with this identifier, or nullptr.
    Stat* Find(std::string_view id);
    /// The stat at `index` of the list, or nullptr outside it.
    Stat* At(int index);
    /// Sets the stat with this identifier; a missing one is logged and skipped.
    void SetValue(std::string_view id, float value);
    /// Adds `delta` to the stat with this identifier in play (see Stat::Modify), raising
    /// OnStatEmpty when that brings a stat above 0 down to 0. A missing one is logged and skipped.
    void Modify(std::string_view id, float delta);
};

/// What an attack does to a stat of the character it hits: `Value` is taken off stat `ID`.
struct StatModifier {
    std::string ID = "Health";
    float Value = 0;
};

}  // namespace engine::animal
