#pragma once

// A sequence of the tween runner: tweens and callbacks placed on one time line (seconds
// from the sequence's start), played together once. The sequence starts on the next
// advance; a tween placed in it leaves the runner and is driven by the sequence only: it
// starts when the sequence reaches its place (a getter tween reads its start value then)
// and plays once. Each advance handles what the time passed reached in order of place
// (then of insertion), so a tween that starts where another ends on the same value starts
// from that one's end even within one long frame. The sequence ends when its time passes
// its duration (the last end of what it holds). Handles stay safe after it ended or was
// killed. Main thread.

#include <functional>
#include <memory>

#include "platform/engine/Tween.h"

namespace Engine {

namespace detail {
struct SequenceState;
}

class Sequence {
public:
    Sequence() = default;

    static Sequence Create();

    // At a place in seconds (below 0 or NaN: 0).
    Sequence& Insert(float atPosition, Tween tween);
    // At the current end.
    Sequence& Append(Tween tween);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> done);
    // Stops it where it is: nothing more is set or called.
    void Kill();
    bool IsActive() const;
    float duration() const;
    float elapsed() const;

private:
    std::shared_ptr<detail::SequenceState> state_;
};

} // namespace Engine
