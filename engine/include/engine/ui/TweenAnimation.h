#pragma once
// An editor-configured tween of the tween package: scene data sets its target, kind, end
// value, duration, ease, delay and loops; CreateTween makes the tween and Play plays it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Tween.h"

namespace engine {

class TweenAnimation : public Component {
public:
    enum class Kind { Scale, LocalMove };

    /// The object it moves; its own object when empty.
    Ref<GameObject> target;
    Kind kind = Kind::Scale;
    Vector3 endValue = Vector3::one();
    float duration = 1;
    Ease ease = kDefaultEase;
    float delay = 0;
    /// How many times it runs; -1 for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    /// Raised when its tween has run its last loop.
    EventList<> onComplete;

    /// Makes the tween, unless one is still active and `regenerateIfExists` is false (with it,
    /// the old one is killed first). With `andPlay` it plays at once; otherwise it waits,
    /// paused, for Play.
    void CreateTween(bool regenerateIfExists = false, bool andPlay = true);
    /// Plays the tween CreateTween made, resuming it when paused; nothing without one.
    void Play();
    const TweenHandle& tween() const { return m_Tween; }

    void OnDestroy() override { m_Tween.Kill(); }

private:
    TweenHandle m_Tween;
};

}  // namespace engine
