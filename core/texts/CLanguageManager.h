#pragma once

// The game's own texts live in the scripts; native code asks for them through the
// function the scripts register (CLanguageManager.GetStringByKeyLuaFunc). Until
// then, or when the call fails, the answer is "".

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CLanguageManager {
public:
    // Called with the key and the arguments; none when the call could not be made.
    using Lookup = std::function<std::optional<std::string>(const std::string&, const std::vector<std::string>&)>;
    inline static Lookup GetStringByKeyLuaFunc;

    static std::string GetStringByKey(const std::string& key, const std::vector<std::string>& args = {});
};
