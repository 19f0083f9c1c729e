/*
 * Moves values from a start to an end over time. ScaleTo and To build a tween and hand it to the
 * engine's runner, whose Advance steps the tweens in its list. A tween reads its start value on
 * its first step and then writes an eased mix of start and end. It leaves the list when it reaches
 * the end, when Begin or Apply returns false, or when its step throws.
 */
#include "engine/Tween.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/UI.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Scales a rectangle's object from its scale at the start to a uniform end scale.
class ScaleTween final : public Tween {
public:
    ScaleTween(RectTransform& target, float endScale, float duration, Ease ease)
        : Tween(duration, ease), m_Target(target), m_End{endScale, endScale, endScale} {}

protected:
    bool Begin() override {
        RectTransform* target = m_Target.get();
        if (!target)
            return false;
        // Read on the first step rather than at creation, so the tween sets out from the scale the
        // object has by then.
        m_Start = target->transform().localScale();
        return true;
    }
    bool Apply(float progress) override {
        RectTransform* target = m_Target.get();
        if (!target)
            return false;
        target->transform().set_localScale(m_Start + (m_End - m_Start) * progress);
        return true;
    }

private:
    Ref<RectTransform> m_Target;
    Vector3 m_Start{};
    Vector3 m_End;
};

/// A value read and written through two functions.
class ValueTween final : public Tween {
public:
    ValueTween(std::function<bool(float&)> get, std::function<bool(float)> set, float end,
               float duration, Ease ease)
        : Tween(duration, ease), m_Get(std::move(get)), m_Set(std::move(set)), m_End(end) {}

protected:
    // A getter that returns false ends the tween before anything is written.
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
    switch (ease) {
        case Ease::InOutExpo:
            // Exact at both ends, where the exponential would leave a sliver.
            if (t == 0 || t == 1)
                return t;
            // Two mirrored halves that meet at 0.5: t = 0.25 gives 0.015625 and t = 0.75 gives
            // 0.984375.
            return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(-20 * t + 10);
        case Ease::OutCubic: {
            const float rest = 1 - t;
            return 1 - rest * rest * rest;
        }
    }
    return t;
}

bool Tween::Advance(float deltaTime) {
    if (!m_Begun) {
        // Set before Begin is called, so Begin runs at most once even if it throws.
        m_Begun = true;
        if (!Begin())
            return false;
    }
    // Capped at the duration, so the last step has t at exactly 1 and writes the end value however
    // long the frame was. A duration of zero or less gets there on the first step.
    m_Elapsed = std::min(m_Elapsed + deltaTime, m_Duration);
    const float t = m_Duration > 0 ? m_Elapsed / m_Duration : 1;
    if (!Apply(Evaluate(m_Ease, t)))
        return false;
    return t < 1;
}

TweenHandle TweenRunner::Play(std::shared_ptr<Tween> tween) {
    TweenHandle handle(tween);
    if (tween)
        m_Tweens.push_back(std::move(tween));
    return handle;
}

void TweenRunner::Advance(float deltaTime) {
    // Counted once, so tweens started during this pass get their first step in the next one.
    const std::size_t count = m_Tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held here: the code it drives may start tweens, which can move the list.
        const std::shared_ptr<Tween> tween = m_Tweens[i];
        bool playing = false;
        Guarded("tween", [&] { playing = tween->Advance(deltaTime); });
        // Only emptied here, since erasing would shift the indices still to be visited; the empty
        // slots go after the loop.
        if (!playing)
            m_Tweens[i].reset();
    }
    std::erase(m_Tweens, nullptr);
}

TweenHandle ScaleTo(RectTransform& target, float endScale, float duration, Ease ease) {
    return Engine::Current().tweens().Play(
        std::make_shared<ScaleTween>(target, endScale, duration, ease));
}

TweenHandle To(std::function<bool(float&)> get, std::function<bool(float)> set, float end,
               float duration, Ease ease) {
    return Engine::Current().tweens().Play(
        std::make_shared<ValueTween>(std::move(get), std::move(set), end, duration, ease));
}

}  // namespace engine
