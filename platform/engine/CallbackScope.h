#pragma once

// Native work entered from outside the frame's own callbacks (a script calling a
// native method, an event raised by a script). Objects it destroys at once are
// released only when the outermost scope ends, as inside a frame, so the work that
// is still running (an event loop, the rest of a method) never touches freed memory.
// Main thread only.

namespace Engine {

class CallbackScope {
public:
    CallbackScope();
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
};

} // namespace Engine
