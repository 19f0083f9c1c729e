#pragma once
// Tweens: a value eased from where it stands to an end value over a time of game time. The
// engine keeps the running ones and the frame advances them right after the per-frame steps,
// so a tween stops while the time scale is 0.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class RectTransform;

enum class Ease { InOutExpo, OutCubic };

/// The eased progress for a linear progress `t` (0 at the start, 1 at the end).
float Evaluate(Ease ease, float t);

/// One running tween. It reads its start value when it is first advanced.
class Tween {
public:
    Tween(float duration, Ease ease) : m_Duration(duration), m_Ease(ease) {}
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Advances by `deltaTime` seconds; false once it has reached its end or its target is
    /// gone.
    bool Advance(float deltaTime);

protected:
    /// Reads the target's start value; false when the target is gone.
    virtual bool Begin() = 0;
    /// Puts the target at eased progress `progress`; false when the target is gone.
    virtual bool Apply(float progress) = 0;

private:
    float m_Duration;
    Ease m_Ease;
    float m_Elapsed = 0;
    bool m_Begun = false;
};

/// What the starter of a tween keeps: it reads as playing until the tween ends or is dropped.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : m_Tween(std::move(tween)) {}
    bool isPlaying() const { return !m_Tween.expired(); }

private:
    std::weak_ptr<Tween> m_Tween;
};

/// The engine's running tweens, in the order they were started.
class TweenRunner {
public:
    /// Keeps `tween` running from the next advance on.
    TweenHandle Play(std::shared_ptr<Tween> tween);
    /// Advances every tween; one that ends, loses its target or throws is dropped. A tween
    /// started meanwhile is first advanced by the next call.
    void Advance(float deltaTime);
    std::size_t playingCount() const { return m_Tweens.size(); }

private:
    std::vector<std::shared_ptr<Tween>> m_Tweens;
};

/// Scales `target`'s object uniformly from its present scale to `endScale` over `duration`
/// seconds of game time, on the current engine.
TweenHandle ScaleTo(RectTransform& target, float endScale, float duration, Ease ease);

/// Eases a value that `get` reads and `set` writes from where it stands to `end` over `duration`
/// seconds of game time, on the current engine. Either returns false once its target is gone,
/// which ends the tween quietly.
TweenHandle To(std::function<bool(float&)> get, std::function<bool(float)> set, float end,
               float duration, Ease ease);

}  // namespace engine
