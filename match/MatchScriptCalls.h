#pragma once

// The match's calls of script functions by full name ("GameLogicManager.OnAwake"). The
// script layer installs the three callers (MatchBinding); while one is unset, the script
// host is not running or the function is missing, a call is skipped and gives nothing.
// A script error is logged and the call gives nothing.

#include <functional>
#include <optional>
#include <string>

struct MatchScriptCalls {
    // Each gives nothing when the function was not called; Call gives true when it was.
    static inline std::function<bool(const std::string& name)> Caller;
    static inline std::function<std::optional<std::string>(const std::string& name)> TextCaller;
    static inline std::function<std::optional<double>(const std::string& name)> NumberCaller;

    static bool Call(const std::string& name);
    // The first result as text (strings only).
    static std::optional<std::string> CallForText(const std::string& name);
    // The first result as a number; NaN when the function gave no number.
    static std::optional<double> CallForNumber(const std::string& name);
};
