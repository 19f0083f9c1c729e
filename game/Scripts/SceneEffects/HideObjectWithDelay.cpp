/*
 * Holds the target by Ref through the wait and tests it afterwards, since the object may be
 * destroyed in the meantime.
 */
#include "Scripts/SceneEffects/HideObjectWithDelay.h"

void HideObjectWithDelay::HideObject(engine::GameObject& target) {
    StartRoutine(HideAfterDelay(engine::Ref<engine::GameObject>(target)));
}

engine::Routine HideObjectWithDelay::HideAfterDelay(engine::Ref<engine::GameObject> target) {
    co_await engine::Seconds(delay);
    if (!target)
        co_return;
    target->SetActive(false);
    onHidingObject.Invoke();
}
