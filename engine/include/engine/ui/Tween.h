#pragma once
// Tweens: a value eased from where it stands to an end value over a time of game time, after an
// optional delay, once or in loops. The engine keeps the running ones and the frame advances
// them right after the per-frame steps, so a tween stops while the time scale is 0.

#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class RectTransform;
class Transform;

enum class Ease { Linear, InOutExpo, OutQuad, InBack, OutBounce, OutCubic };
/// The ease a tween gets when none is asked for.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress for a linear progress `t` (0 at the start, 1 at the end). InBack dips
/// below 0 on the way; every ease starts at 0 and ends at 1.
float Evaluate(Ease ease, float t);

/// How a looping tween goes round: from the start each time, or back and forth.
enum class LoopType { Restart, Yoyo };

/// One running tween. It reads its start value when it is first advanced after its delay.
class Tween {
public:
    Tween(float duration, Ease ease) : m_Duration(duration), m_Ease(ease) {}
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Advances by `deltaTime` seconds; false once it has run its last loop (its completion
    /// callback has then run), was killed or its target is gone.
    bool Advance(float deltaTime);

    // Settings, read as it advances.
    float delay = 0;
    /// How many times it runs; -1 for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    bool paused = false;
    bool killed = false;

protected:
    /// Reads the target's start value; false when the target is gone.
    virtual bool Begin() = 0;
    /// Puts the target at eased progress `progress`; false when the target is gone.
    virtual bool Apply(float progress) = 0;

private:
    float m_Duration;
    Ease m_Ease;
    float m_Elapsed = 0;
    float m_Delayed = 0;
    int m_LoopsDone = 0;
    bool m_Begun = false;
};

/// What the starter of a tween keeps: it reads as active until the tween ends or is dropped,
/// and sets up or steers the tween while it is.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : m_Tween(std::move(tween)) {}
    /// Neither ended nor dropped (a paused tween is active).
    bool isActive() const { return !m_Tween.expired(); }
    /// Active and not paused.
    bool isPlaying() const;

    /// Settings for a tween that has not started yet; each returns the handle.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Called once the last loop has run, not when it is killed or loses its target.
    TweenHandle& OnComplete(std::function<void()> callback);
    void Pause();
    void Play();
    /// Drops the tween where it stands; no completion callback.
    void Kill();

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

// Tweens of an object's transform from its present value, over `duration` seconds of game time,
// on the current engine.
/// Scales a rectangle's object uniformly to `endScale`.
TweenHandle ScaleTo(RectTransform& target, float endScale, float duration, Ease ease);
/// Scales an object to `endScale`.
TweenHandle ScaleTo(Transform& target, Vector3 endScale, float duration, Ease ease = kDefaultEase);
/// Scales only an object's height (its y scale) to `endScale`.
TweenHandle ScaleYTo(Transform& target, float endScale, float duration, Ease ease = kDefaultEase);
/// Moves an object to `endPosition`, relative to its parent.
TweenHandle LocalMoveTo(Transform& target, Vector3 endPosition, float duration,
                        Ease ease = kDefaultEase);

/// Eases a value that `get` reads and `set` writes from where it stands to `end` over `duration`
/// seconds of game time, on the current engine. Either returns false once its target is gone,
/// which ends the tween quietly.
TweenHandle To(std::function<bool(float&)> get, std::function<bool(float)> set, float end,
               float duration, Ease ease);

}  // namespace engine
