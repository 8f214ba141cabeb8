#pragma once

// The back ends an analytics event goes to, as flags.

#include <cstdint>

namespace Velmo::SDK {

enum class EventSDKType : std::uint8_t { None = 0, Firebase = 1, Facebook = 2, AppsFlyer = 4, All = 15 };

constexpr EventSDKType operator|(EventSDKType a, EventSDKType b) {
    return static_cast<EventSDKType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool HasSdk(EventSDKType set, EventSDKType sdk) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(sdk)) != 0;
}

} // namespace Velmo::SDK
