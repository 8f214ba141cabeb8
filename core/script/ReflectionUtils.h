#pragma once

// An inert placeholder the scripts may still call.

#include <string>
#include <vector>

struct ReflectionUtils {
    static void Init() {}
    static int CreateObject(const std::string&, const std::string&, const std::vector<std::string>&) { return 0; }
    static std::nullptr_t Call(int, const std::string&, const std::vector<std::string>&) { return nullptr; }
};
