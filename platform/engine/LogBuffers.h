#pragma once

// Per-tag in-memory debug text ("Percision", "Trajectory", "AI", ...). Writers append
// lines; whoever owns a channel's file decides when to flush and clear it.

#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace Engine {

class LogBuffers {
public:
    // Appends the parts in order, then a line break. Creates the buffer on first use.
    static void AppendLog(std::string_view tag, std::initializer_list<std::string_view> parts);
    static std::string Get(std::string_view tag);
    static bool Has(std::string_view tag);
    static void Clear(std::string_view tag);
    static void ClearAll();

private:
    static std::mutex& Mutex();
    static std::map<std::string, std::string, std::less<>>& Buffers();
};

} // namespace Engine
