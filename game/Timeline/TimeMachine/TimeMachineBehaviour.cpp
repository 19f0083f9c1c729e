/*
 * Decides whether a time-machine clip's jump is taken. ConditionMet picks one test by the clip's
 * condition, reads a stat or shared variable and sets it against the value stored in the clip;
 * numbers go through Compare. A needed reference that is absent ends in Missing, whose false means
 * no jump, so the timeline plays on.
 */
#include "Timeline/TimeMachine/TimeMachineBehaviour.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace {

/// The value on the left, as the comparison says; false for a comparison that is none.
bool Compare(float value, TimeMachineBehaviour::FloatVarCondition comparison, float with) {
    using C = TimeMachineBehaviour::FloatVarCondition;
    switch (comparison) {
        case C::Less:
            return value < with;
        case C::LessOrEqual:
            return value <= with;
        // Exact equality, so rounding counts: 0.1f added up ten times gives 1.0000001 and does not
        // equal 1.
        case C::Equal:
            return value == with;
        case C::Greater:
            return value > with;
        case C::GreaterOrEqual:
            return value >= with;
    }
    return false;
}

}  // namespace

const char* ToString(TimeMachineBehaviour::Condition condition) {
    using C = TimeMachineBehaviour::Condition;
    switch (condition) {
        case C::Always:
            return "Always";
        case C::Never:
            return "Never";
        case C::MStatCompare:
            return "MStatCompare";
        case C::MBoolVar:
            return "MBoolVar";
        case C::MFloatVar:
            return "MFloatVar";
        case C::MStringVar:
            return "MStringVar";
    }
    return "?";
}

bool TimeMachineBehaviour::Missing(std::string_view what) const {
    // The flag covers the whole behaviour: once a missing reference is logged, a different one
    // missing later in the same clip stays silent. ConditionMet may run every frame, so without it
    // the log would fill.
    if (!m_MissingLogged) {
        m_MissingLogged = true;
        engine::Log::Warning(fmt::format("A time-machine condition {} has no {}: it reads false",
                                         ToString(condition), what));
    }
    return false;
}

bool TimeMachineBehaviour::ConditionMet() const {
    switch (condition) {
        case Condition::Always:
            return true;
        case Condition::Never:
            return false;
        case Condition::MStatCompare: {
            if (!mStats)
                return Missing("stats");
            const engine::animal::Stat* stat = mStats->Find(mStatID);
            if (!stat)
                return Missing(fmt::format("stat '{}'", mStatID));
            // A stat at 30 with Less and a stored 50 tests 30 < 50 and gives true.
            return Compare(stat->Value(), mStatCompareCondition, mStatCompareValue);
        }
        case Condition::MBoolVar:
            if (!mBoolVar)
                return Missing("bool variable");
            return mBoolVar->Value() == mBoolVarCompare;
        case Condition::MFloatVar:
            if (!mFloatVar)
                return Missing("float variable");
            return Compare(mFloatVar->Value(), floatVarCompareCondition, mFloatVarCompare);
        case Condition::MStringVar:
            if (!mStringVar)
                return Missing("text variable");
            return mStringVar->Value() == mStringVarCompare;
    }
    return false;
}
