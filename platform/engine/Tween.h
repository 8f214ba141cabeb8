#pragma once

// The engine's tween runner: a value driven from a start to an end over a duration,
// reported through a setter every frame (in the task phase, before the frame's
// tasks), with an ease, loops and a completion callback. Handles stay safe after
// the tween ended or was killed. Main thread.
//
// Ease numbers, as stored and as scripts pass them: Unset 0, Linear 1, InSine 2,
// OutSine 3, InOutSine 4, InQuad 5, OutQuad 6, InOutQuad 7, InCubic 8, OutCubic 9,
// InOutCubic 10, InQuart 11, OutQuart 12, InOutQuart 13, InQuint 14, OutQuint 15,
// InOutQuint 16, InExpo 17, OutExpo 18, InOutExpo 19, InCirc 20, OutCirc 21,
// InOutCirc 22, InElastic 23, OutElastic 24, InOutElastic 25, InBack 26, OutBack 27,
// InOutBack 28, InBounce 29, OutBounce 30, InOutBounce 31. Unset plays as OutQuad.

#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace Engine {

enum class Ease : int {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce
};

// Restart: every loop runs start → end; Yoyo: back and forth; Incremental: each loop
// continues from where the last ended.
enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

namespace detail {
struct TweenState;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> s) : state_(std::move(s)) {}

    // -1 loops: forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    // An ease of the caller's (an animation curve): progress 0..1 to the eased share.
    Tween& SetEase(std::function<float(float)> curve);
    Tween& OnComplete(std::function<void()> done);
    void Kill();
    bool IsActive() const;
    int loops() const;
    LoopType loopType() const;
    Ease ease() const;
    float duration() const;
    float elapsed() const;

private:
    friend class Sequence;
    friend class Tweens;
    std::shared_ptr<detail::TweenState> state_;
};

class Tweens {
public:
    static Tween To(std::function<void(float)> setter, float from, float to, float duration);
    // The start value is read through the getter when the tween first plays (in a
    // sequence: when the sequence reaches it), so it starts from wherever the value is then.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    // Along a Catmull-Rom path through the points (in 3D), at constant speed over its
    // length as sampled with segmentsPerPoint segments between two points. Fewer than
    // two points hold the first (or nothing).
    static Tween Path(std::function<void(float3)> setter, std::vector<float3> points, float duration,
                      int segmentsPerPoint = 10);
    static void KillAll();
    static int ActiveCount();
    // The eased share of progress t (0..1).
    static float Evaluate(Ease ease, float t);
};

namespace detail {
void AdvanceTweens(float deltaTime);
void ResetTweens();
// Sequences advance with the tweens (after them); Sequence.h.
void AdvanceSequences(float deltaTime);
void ResetSequences();
} // namespace detail

} // namespace Engine
