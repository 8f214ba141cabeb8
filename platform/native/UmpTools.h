#pragma once

// The app's Android class com.velmo.core.UmpTools as its bridge reaches it: whether
// ads, and personalised ads, may be shown under the stored consent. The answers are
// settings a test (or the headless app) chooses. Any thread.

#include <atomic>

namespace Native {

struct UmpTools {
    static bool canShowAds() { return showAds.load(); }
    static bool canShowPersonalizedAds() { return showPersonalizedAds.load(); }

    inline static std::atomic<bool> showAds{true};
    inline static std::atomic<bool> showPersonalizedAds{true};
};

} // namespace Native
