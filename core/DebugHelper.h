#pragma once

// The engine log with a local time stamp: "[h:m:s.ms] text", the four numbers as
// plain decimals without padding ("[9:5:3.7] ...").

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

class DebugHelper {
public:
    static constexpr const char* LOG_DEF = "ADD_LOG";
    static constexpr const char* LOG_TIME = "[{0}:{1}:{2}.{3}] {4}";

    template <typename T>
    static void Log(const T& obj) {
        LogText(0, ToText(obj));
    }
    template <typename T>
    static void LogWarning(const T& obj) {
        LogText(1, ToText(obj));
    }
    template <typename T>
    static void LogError(const T& obj) {
        LogText(2, ToText(obj));
    }

    // The stamped text as Log writes it.
    static std::string Stamp(std::string_view text);

private:
    template <typename T>
    static std::string ToText(const T& obj) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(obj));
        } else {
            std::ostringstream ss;
            ss << obj;
            return ss.str();
        }
    }
    static void LogText(int level, std::string_view text);
};
