#pragma once
// A clip of a time-machine track, as the cutscene's data holds it: its playing behaviour is a
// copy of its values, with the scene references resolved through the playing director.

#include "Timeline/TimeMachine/TimeMachineBehaviour.h"

#include "engine/animation/Timeline.h"
#include "engine/packages/animal/Stats.h"
#include "engine/packages/animal/Variables.h"

#include <string>

class TimeMachineClip : public engine::PlayableAsset {
public:
    using TimeMachineAction = TimeMachineBehaviour::TimeMachineAction;
    using Condition = TimeMachineBehaviour::Condition;
    using FloatVarCondition = TimeMachineBehaviour::FloatVarCondition;

    /// What each playing behaviour is copied from (`template` in the cutscene's data).
    TimeMachineBehaviour template_;
    TimeMachineAction action = TimeMachineAction::Marker;
    Condition condition = Condition::Always;
    std::string markerToJumpTo;
    std::string markerLabel;
    float timeToJumpTo = 0;
    FloatVarCondition mStatCompareCondition = FloatVarCondition::Less;
    engine::ExposedReference<engine::animal::Stats> mStats;
    std::string mStatID;
    float mStatCompareValue = 0;
    engine::ExposedReference<engine::animal::BoolVar> mBoolVar;
    bool mBoolVarCompare = false;
    FloatVarCondition floatVarCompareCondition = FloatVarCondition::Less;
    engine::ExposedReference<engine::animal::FloatVar> mFloatVar;
    float mFloatVarCompare = 0;
    engine::ExposedReference<engine::animal::StringVar> mStringVar;
    std::string mStringVarCompare;

    std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(engine::PlayableGraph& graph,
                                                              engine::GameObject& owner) override;
};
