#pragma once

// A banner size. Adaptive banners take the SDK's height for the width; FullWidth
// stands for the whole screen width.

namespace Sdk {

struct AdSize {
    static constexpr int FullWidth = -1;
    int width = 320;
    int height = 50;
    bool anchoredAdaptive = false;

    static AdSize CurrentOrientationAnchoredAdaptive(int width) { return AdSize{width, 0, true}; }
};

} // namespace Sdk
