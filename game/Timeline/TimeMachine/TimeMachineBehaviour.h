#pragma once
// One playing clip of a time-machine track: a marker, a jump to a time or to a marker when its
// condition holds, or a pause. The condition reads the character package's stats and shared
// variables.

#include "engine/animation/Timeline.h"
#include "engine/packages/animal/Stats.h"
#include "engine/packages/animal/Variables.h"

#include <string>
#include <string_view>

class TimeMachineBehaviour : public engine::PlayableBehaviour {
public:
    enum class TimeMachineAction { Marker = 0, JumpToTime = 1, JumpToMarker = 2, Pause = 3 };
    enum class Condition {
        Always = 0,
        Never = 1,
        MStatCompare = 2,
        MBoolVar = 3,
        MFloatVar = 4,
        MStringVar = 5,
    };
    enum class FloatVarCondition {
        Less = 0,
        LessOrEqual = 1,
        Equal = 2,
        Greater = 3,
        GreaterOrEqual = 4
    };

    TimeMachineAction action = TimeMachineAction::Marker;
    Condition condition = Condition::Always;
    std::string markerToJumpTo;
    std::string markerLabel;
    float timeToJumpTo = 0;
    engine::Ref<engine::animal::Stats> mStats;
    /// The identifier of the stat MStatCompare reads.
    std::string mStatID;
    float mStatCompareValue = 0;
    FloatVarCondition mStatCompareCondition = FloatVarCondition::Less;
    engine::Ref<engine::animal::BoolVar> mBoolVar;
    bool mBoolVarCompare = false;
    FloatVarCondition floatVarCompareCondition = FloatVarCondition::Less;
    engine::Ref<engine::animal::FloatVar> mFloatVar;
    float mFloatVarCompare = 0;
    engine::Ref<engine::animal::StringVar> mStringVar;
    std::string mStringVarCompare;

    /// Whether a jump is taken. A reference the condition needs and does not have reads false,
    /// logged the first time.
    bool ConditionMet() const;

private:
    bool Missing(std::string_view what) const;

    mutable bool m_MissingLogged = false;
};

const char* ToString(TimeMachineBehaviour::Condition condition);
