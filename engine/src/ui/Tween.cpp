/*
 * Animates transforms and other values over time along easing curves. The free functions build a
 * tween and give it to a runner, which keeps it alive, while the caller gets a handle that refers
 * to it weakly. Each Advance of the runner steps its tweens and drops those that return false.
 * Tween::Advance deals with delay, loops and easing, and leaves reading the start and writing the
 * value to Begin and Apply in the derived classes.
 */
#include "engine/ui/Tween.h"

#include "core/EngineInternal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Eases some axes of an object's scale or local position from where they stand at the start
/// to their end values; the other axes are left to whatever else moves them.
class TransformTween final : public Tween {
public:
    enum class Property { Scale, LocalPosition };
    struct Axes {
        bool x = true, y = true, z = true;
    };

    TransformTween(Transform& target, Property property, Vector3 end, Axes axes, float duration,
                   Ease ease)
        : Tween(duration, ease),
          m_Object(target.gameObject()),
          m_Property(property),
          m_End(end),
          m_Axes(axes) {}

protected:
    bool Begin() override {
        GameObject* object = m_Object.get();
        if (!object)
            return false;
        // Read when the tween begins, not when it is created, so a delayed tween starts from
        // wherever the object stands by then.
        m_Start = Read(object->transform());
        return true;
    }
    bool Apply(float progress) override {
        GameObject* object = m_Object.get();
        if (!object)
            return false;
        // Starts from the current value, so the unselected axes are written back unchanged and
        // another tween can drive them.
        Vector3 value = Read(object->transform());
        const Vector3 eased = m_Start + (m_End - m_Start) * progress;
        if (m_Axes.x)
            value.x = eased.x;
        if (m_Axes.y)
            value.y = eased.y;
        if (m_Axes.z)
            value.z = eased.z;
        if (m_Property == Property::Scale)
            object->transform().set_localScale(value);
        else
            object->transform().set_localPosition(value);
        return true;
    }

private:
    Vector3 Read(const Transform& t) const {
        return m_Property == Property::Scale ? t.localScale() : t.localPosition();
    }

    Ref<GameObject> m_Object;
    Property m_Property;
    Vector3 m_Start{};
    Vector3 m_End;
    Axes m_Axes;
};

TweenHandle PlayTransformTween(Transform& target, TransformTween::Property property, Vector3 end,
                               TransformTween::Axes axes, float duration, Ease ease) {
    return detail::EngineOf(target.gameObject())
        .tweens()
        .Play(std::make_shared<TransformTween>(target, property, end, axes, duration, ease));
}

// Four parabolic pieces that meet at 1, where the bounces touch the end value. For t = 0.5 the
// second piece applies: t becomes about -0.045 and the result is about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

/// A value read and written through two functions.
class ValueTween final : public Tween {
public:
    ValueTween(std::function<bool(float&)> get, std::function<bool(float)> set, float end,
               float duration, Ease ease)
        : Tween(duration, ease), m_Get(std::move(get)), m_Set(std::move(set)), m_End(end) {}

protected:
    // A false return from either function ends the tween, which is how its owner can report that
    // the target is gone.
    bool Begin() override { return m_Get(m_Start); }
    bool Apply(float progress) override { return m_Set(m_Start + (m_End - m_Start) * progress); }

private:
    std::function<bool(float&)> m_Get;
    std::function<bool(float)> m_Set;
    float m_Start = 0;
    float m_End;
};

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Every ease is exact at both ends, where the formulas would leave a sliver.
    if (t == 0 || t == 1)
        return t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOutExpo:
            // At t = 0.25 this is 0.5 * 2^-5, about 0.016. Close to 0 it tends to 0.5 * 2^-10
            // instead of 0.
            return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(-20 * t + 10);
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InBack: {
            constexpr float overshoot = 1.70158f;
            // Goes below zero first: at t = 0.5 it is about -0.088. Apply must therefore cope with
            // progress outside 0 to 1.
            return (overshoot + 1) * t * t * t - overshoot * t * t;
        }
        case Ease::OutBounce:
            return OutBounce(t);

        case Ease::OutCubic: {
            const float rest = 1 - t;
            return 1 - rest * rest * rest;
        }
    }
    return t;
}

// Returns true while the tween has more to do and false once it can be dropped. A paused tween
// uses up neither its delay nor its duration.
bool Tween::Advance(float deltaTime) {
    if (killed)
        return false;
    if (paused)
        return true;
    if (m_Delayed < delay) {
        m_Delayed += deltaTime;
        if (m_Delayed < delay)
            return true;
        // What is left of the frame after the delay runs the tween.
        deltaTime = m_Delayed - delay;
        // With a delay of 0.5, 0.4 already waited and a step of 0.2, the remaining 0.1 runs the
        // tween. Pinning the count to the delay keeps this branch from running again.
        m_Delayed = delay;
    }
    if (!m_Begun) {
        m_Begun = true;
        if (!Begin())
            return false;
    }
    // A loop goes forward unless it is a yoyo's way back.
    auto forward = [this](int loop) { return loopType == LoopType::Restart || loop % 2 == 0; };
    // Lands exactly on the end of the last loop, which for a yoyo of two loops is the start value.
    // onComplete runs only if that value could be applied. A loop count of 0 ends like a single
    // loop.
    auto finish = [&] {
        const int last = loops > 0 ? loops - 1 : 0;
        if (!Apply(Evaluate(m_Ease, forward(last) ? 1 : 0)))
            return false;
        if (onComplete)
            onComplete();
        return false;
    };
    if (m_Duration <= 0) {
        // A tween of no time runs one loop a frame.
        ++m_LoopsDone;
        if (loops >= 0 && m_LoopsDone >= loops)
            return finish();
        // m_LoopsDone already counts this loop, hence the minus one. An endless yoyo of no time
        // switches between end and start on each step.
        return Apply(Evaluate(m_Ease, forward(m_LoopsDone - 1) ? 1 : 0));
    }
    m_Elapsed += deltaTime;
    if (m_Elapsed >= m_Duration) {
        // One long step may cover several loops: with a duration of 1 and 2.5 elapsed, 2 loops
        // have passed and the third stands at 0.5.
        const double passed = std::floor(m_Elapsed / m_Duration);
        if (loops >= 0 && m_LoopsDone + passed >= loops)
            return finish();
        // Capped so that the conversion to int stays in range when a tiny duration gives a huge
        // count.
        m_LoopsDone += static_cast<int>(std::min(passed, 1e6));
        // The clamp catches float rounding that would leave the remainder just outside the loop.
        m_Elapsed =
            std::clamp(m_Elapsed - static_cast<float>(passed) * m_Duration, 0.0f, m_Duration);
    }
    const float t = m_Elapsed / m_Duration;
    // On the way back the time is reversed before easing, so a yoyo retraces the same curve
    // backwards.
    return Apply(Evaluate(m_Ease, forward(m_LoopsDone) ? t : 1 - t));
}

bool TweenHandle::isPlaying() const {
    // The lock fails once the runner has dropped the tween, so a finished tween is not playing and
    // the other handle calls do nothing.
    const std::shared_ptr<Tween> tween = m_Tween.lock();
    return tween && !tween->paused && !tween->killed;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto tween = m_Tween.lock())
        tween->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto tween = m_Tween.lock()) {
        // Any negative count means endless and is stored as -1.
        tween->loops = loops < 0 ? -1 : loops;
        tween->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto tween = m_Tween.lock())
        tween->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Pause() {
    if (auto tween = m_Tween.lock())
        tween->paused = true;
}

void TweenHandle::Play() {
    if (auto tween = m_Tween.lock())
        tween->paused = false;
}

// Only sets a flag; the runner drops the tween on its next Advance, and onComplete is not called.
void TweenHandle::Kill() {
    if (auto tween = m_Tween.lock())
        tween->killed = true;
}

TweenHandle TweenRunner::Play(std::shared_ptr<Tween> tween) {
    // Made before the move below, which leaves `tween` empty. A null tween gives a handle that
    // refers to nothing.
    TweenHandle handle(tween);
    if (tween)
        m_Tweens.push_back(std::move(tween));
    return handle;
}

void TweenRunner::Advance(float deltaTime) {
    // Fixed up front, so tweens started during this pass get their first step in the next one.
    const std::size_t count = m_Tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held here: the code it drives may start tweens, which can move the list.
        const std::shared_ptr<Tween> tween = m_Tweens[i];
        // Starts false, so only a step that returns true keeps the tween.
        bool playing = false;
        Guarded("tween", [&] { playing = tween->Advance(deltaTime); });
        // Emptied rather than erased, so the indices stay valid during the loop. The empty slots
        // are removed together at the end.
        if (!playing)
            m_Tweens[i].reset();
    }
    std::erase(m_Tweens, nullptr);
}

TweenHandle ScaleTo(RectTransform& target, float endScale, float duration, Ease ease) {
    return ScaleTo(target.transform(), Vector3{endScale, endScale, endScale}, duration, ease);
}

TweenHandle ScaleTo(Transform& target, Vector3 endScale, float duration, Ease ease) {
    return PlayTransformTween(target, TransformTween::Property::Scale, endScale, {}, duration,
                              ease);
}

TweenHandle ScaleYTo(Transform& target, float endScale, float duration, Ease ease) {
    // The zeros for x and z are never applied, as the axis mask selects only y.
    return PlayTransformTween(target, TransformTween::Property::Scale, {0, endScale, 0},
                              {false, true, false}, duration, ease);
}

TweenHandle LocalMoveTo(Transform& target, Vector3 endPosition, float duration, Ease ease) {
    return PlayTransformTween(target, TransformTween::Property::LocalPosition, endPosition, {},
                              duration, ease);
}

TweenHandle To(std::function<bool(float&)> get, std::function<bool(float)> set, float end,
               float duration, Ease ease) {
    // There is no target object to find an engine from, so the current one is used and must exist.
    return Engine::Current().tweens().Play(
        std::make_shared<ValueTween>(std::move(get), std::move(set), end, duration, ease));
}

}  // namespace engine
