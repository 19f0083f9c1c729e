/*
 * Turns a time-machine clip's data into the behaviour that plays, resolving scene references
 * through the graph.
 */
#include "Timeline/TimeMachine/TimeMachineClip.h"

std::unique_ptr<engine::PlayableBehaviour> TimeMachineClip::CreatePlayable(
    engine::PlayableGraph& graph, engine::GameObject&) {
    // The clip's own fields then overwrite the public fields copied from the template. A field
    // added to both classes needs a line below, or the template's value plays instead of the
    // clip's.
    auto behaviour = std::make_unique<TimeMachineBehaviour>(template_);
    behaviour->mStatCompareCondition = mStatCompareCondition;
    behaviour->mStats = mStats.Resolve(graph);
    behaviour->mStatID = mStatID;
    behaviour->mStatCompareValue = mStatCompareValue;
    behaviour->mBoolVar = mBoolVar.Resolve(graph);
    behaviour->mBoolVarCompare = mBoolVarCompare;
    behaviour->floatVarCompareCondition = floatVarCompareCondition;
    behaviour->mFloatVar = mFloatVar.Resolve(graph);
    behaviour->mFloatVarCompare = mFloatVarCompare;
    behaviour->mStringVar = mStringVar.Resolve(graph);
    behaviour->mStringVarCompare = mStringVarCompare;
    behaviour->markerToJumpTo = markerToJumpTo;
    behaviour->action = action;
    behaviour->condition = condition;
    behaviour->markerLabel = markerLabel;
    behaviour->timeToJumpTo = timeToJumpTo;
    return behaviour;
}
