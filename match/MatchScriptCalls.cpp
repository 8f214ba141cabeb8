/*
 * Runs script functions through the installed callers, with one shared guard that turns an unset
 * caller or a thrown standard exception into an empty result.
 */
#include "match/MatchScriptCalls.h"

#include <exception>

#include "platform/engine/Debug.h"

namespace {

template <class R, class F>
R Guarded(const F& caller, const std::string& name) {
    if (!caller) {
        // R{} is false for Call and an empty optional for the other two, so a number of 0 stays
        // distinct from no call.
        return R{};
    }
    try {
        return caller(name);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[GameManager] " + name + " failed: " + e.what());
        return R{};
    }
}

} // namespace

bool MatchScriptCalls::Call(const std::string& name) {
    return Guarded<bool>(Caller, name);
}

std::optional<std::string> MatchScriptCalls::CallForText(const std::string& name) {
    return Guarded<std::optional<std::string>>(TextCaller, name);
}

std::optional<double> MatchScriptCalls::CallForNumber(const std::string& name) {
    return Guarded<std::optional<double>>(NumberCaller, name);
}
