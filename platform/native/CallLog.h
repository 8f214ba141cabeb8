#pragma once

// What the app's Java and Objective-C side was asked, in order: every phone-side
// stand-in records its calls here, so tests can read exactly what the bridges
// passed (class, method, arguments as text). Any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Native {

struct NativeCall {
    std::string target; // the Java class or object, e.g. "com.velmo.core.AndroidNotificator"
    std::string method;
    std::vector<std::string> args;
    bool operator==(const NativeCall&) const = default;
};

class CallLog {
public:
    // The log keeps at most this many calls, the latest.
    static constexpr std::size_t MAX_CALLS = 10000;

    static void Record(std::string target, std::string method, std::vector<std::string> args = {});
    static std::vector<NativeCall> Calls();
    // The calls of one method (of any target), in order.
    static std::vector<NativeCall> CallsOf(std::string_view method);
    static void Clear();
};

} // namespace Native
