/*
 * Keeps one process-wide list of calls behind a single mutex. Record appends to it, and the
 * readers return copies, so a caller can walk its result while other threads go on recording.
 */
#include "platform/native/CallLog.h"

#include <mutex>

namespace Native {

namespace {
struct Log {
    std::mutex mutex;
    std::vector<NativeCall> calls;
};
Log& Shared() {
    static auto* log = new Log();
    return *log;
}
} // namespace

void CallLog::Record(std::string target, std::string method, std::vector<std::string> args) {
    Log& l = Shared();
    std::lock_guard lock(l.mutex);
    // A long run (the app, a fuzzer) keeps only the latest calls.
    if (l.calls.size() >= CallLog::MAX_CALLS)
        l.calls.erase(l.calls.begin(), l.calls.begin() + static_cast<std::ptrdiff_t>(CallLog::MAX_CALLS / 2));
    // With 10000 calls held, the oldest 5000 have just gone, so this makes 5001; dropping half at
    // once keeps the shifting erase rare.
    l.calls.push_back({std::move(target), std::move(method), std::move(args)});
}

std::vector<NativeCall> CallLog::Calls() {
    Log& l = Shared();
    std::lock_guard lock(l.mutex);
    return l.calls;
}

std::vector<NativeCall> CallLog::CallsOf(std::string_view method) {
    Log& l = Shared();
    std::lock_guard lock(l.mutex);
    std::vector<NativeCall> out;
    for (const auto& c : l.calls)
        if (c.method == method)
            out.push_back(c);
    return out;
}

void CallLog::Clear() {
    Log& l = Shared();
    std::lock_guard lock(l.mutex);
    l.calls.clear();
}

} // namespace Native
