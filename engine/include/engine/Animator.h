#pragma once
// An animator stand-in: an animation state machine that plays nothing. It keeps the parameters
// game code sets (an integer such as "AniIndex" picks a clip) and records the triggers set, so
// tests and the trace can read what would play.

#include "engine/Component.h"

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

    void SetTrigger(const std::string& name) { triggers.push_back(name); }
    std::vector<std::string> triggers;

private:
    std::map<std::string, int, std::less<>> m_Integers;
};

}  // namespace engine
