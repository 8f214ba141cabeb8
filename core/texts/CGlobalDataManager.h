#pragma once

// The scripts' global data, asked for through the function they register
// (CGlobalDataManager.GetGlobalDataByKeyLuaFunc); "" until then.

#include <functional>
#include <optional>
#include <string>

class CGlobalDataManager {
public:
    using Lookup = std::function<std::optional<std::string>(const std::string&)>;
    inline static Lookup GetGlobalDataByKeyLuaFunc;

    static std::string GetGlobalDataByKey(const std::string& key);
};
