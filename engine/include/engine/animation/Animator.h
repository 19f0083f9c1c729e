#pragma once
// An animator stand-in: an animation state machine that plays nothing. It keeps the parameters
// game code sets (an integer such as "AniIndex" picks a clip, a bool such as "IsOpen" a state)
// and records the triggers set, so tests and the trace can read what would play. What a bool's
// states would animate is bound in scene data, on onBoolSet.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    void SetInteger(std::string_view name, int value) { m_Integers[std::string(name)] = value; }
    /// 0 for a parameter never set.
    int GetInteger(std::string_view name) const {
        const auto found = m_Integers.find(name);
        return found == m_Integers.end() ? 0 : found->second;
    }

    void SetBool(std::string_view name, bool value) {
        m_Bools[std::string(name)] = value;
        onBoolSet.Invoke(std::string(name), value);
    }
    /// False for a parameter never set.
    bool GetBool(std::string_view name) const {
        const auto found = m_Bools.find(name);
        return found != m_Bools.end() && found->second;
    }
    /// Raised on every SetBool, with the parameter and its value.
    EventList<const std::string&, bool> onBoolSet;

    void SetTrigger(const std::string& name) { triggers.push_back(name); }
    std::vector<std::string> triggers;

private:
    std::map<std::string, int, std::less<>> m_Integers;
    std::map<std::string, bool, std::less<>> m_Bools;
};

}  // namespace engine
