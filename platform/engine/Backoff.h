#pragma once

// Doubling back-off on the engine clock: after n failures the next attempt waits
// firstSeconds x 2^(n-1), never more than maxSeconds. The doubling is exact in
// floats, so every caller sees the same delays.

#include "platform/engine/Coroutine.h"

namespace Engine {

struct Backoff {
    float firstSeconds = 1.0f;
    float maxSeconds = 30.0f;

    // n >= 1 (fewer counts as 1).
    float Delay(int failures) const {
        float d = firstSeconds;
        for (int i = 1; i < failures && d < maxSeconds; ++i)
            d *= 2.0f;
        return d < maxSeconds ? d : maxSeconds;
    }
    // Delay(failures) seconds of engine time.
    WaitForSeconds Wait(int failures) const { return WaitForSeconds{Delay(failures)}; }
};

} // namespace Engine
