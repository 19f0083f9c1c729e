/*
 * Builds a scale or local-move tween from the component's settings and keeps its handle in
 * m_Tween. Later calls use that handle to tell whether a tween is still active, to replace it or
 * to play it.
 */
#include "engine/ui/TweenAnimation.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

void TweenAnimation::CreateTween(bool regenerateIfExists, bool andPlay) {
    if (m_Tween.isActive()) {
        if (!regenerateIfExists)
            return;
        m_Tween.Kill();
    }
    // A target set in scene data and destroyed since is not this object.
    if (target.raw() && !target) {
        Log::Warning(fmt::format("{} has lost its target: no tween is made", DebugName()));
        return;
    }
    GameObject* object = target ? target.get() : &gameObject();
    Transform& at = object->transform();
    m_Tween = kind == Kind::Scale ? ScaleTo(at, endValue, duration, ease)
                                  : LocalMoveTo(at, endValue, duration, ease);
    // The tween can complete after this component is destroyed, so the callback holds a Ref it can
    // test.
    const Ref<TweenAnimation> self(*this);
    m_Tween.SetDelay(delay).SetLoops(loops, loopType).OnComplete([self] {
        if (self)
            self->onComplete.Invoke();
    });
    if (!andPlay)
        m_Tween.Pause();
}

void TweenAnimation::Play() {
    m_Tween.Play();
}

}  // namespace engine
