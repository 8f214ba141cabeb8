#pragma once

// Raises an SDK event: the handler is copied under the stand-in's lock and called
// outside it, so a handler may call back into the stand-in.

#include <mutex>

namespace Sdk {

template <typename F, typename... A>
void CallHandler(std::mutex& mutex, const F& handler, const A&... args) {
    F f;
    {
        std::lock_guard lock(mutex);
        f = handler;
    }
    if (f)
        f(args...);
}

} // namespace Sdk
