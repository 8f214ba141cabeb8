#pragma once

// The physics runs a finer fixed step while any ball drops into a pocket: each drop
// that starts adds one, each that ends removes one; the normal step comes back at 0.

class InPocketTimeController {
public:
    static inline int useCount = 0;
    static inline float targetFixedDeltaTime = 0.005f;
    static inline float originalFixedDeltaTime = 0.02f;

    // Takes the physics' current step as the normal one.
    static void Init();
    static void AddCount();
    static void MinusCount();
    static void ClearCount();

private:
    static inline bool initialised_ = false;
};
