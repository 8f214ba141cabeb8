/*
 * Collects text per tag in one shared map. Each public function holds the one mutex for its whole
 * body, so the parts of an append are not interleaved with another thread's; the mutex is not
 * recursive, so none may call another while holding it.
 */
#include "platform/engine/LogBuffers.h"

namespace Engine {

std::mutex& LogBuffers::Mutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, std::string, std::less<>>& LogBuffers::Buffers() {
    static std::map<std::string, std::string, std::less<>> b;
    return b;
}

void LogBuffers::AppendLog(std::string_view tag, std::initializer_list<std::string_view> parts) {
    std::lock_guard lock(Mutex());
    auto& buffers = Buffers();
    auto it = buffers.find(tag);
    if (it == buffers.end())
        it = buffers.emplace(std::string(tag), std::string()).first;
    for (auto p : parts)
        it->second.append(p);
    it->second.push_back('\n');
}

std::string LogBuffers::Get(std::string_view tag) {
    std::lock_guard lock(Mutex());
    auto it = Buffers().find(tag);
    // Returns a copy, usable after the lock is released; an unknown tag reads as empty.
    return it == Buffers().end() ? std::string() : it->second;
}

bool LogBuffers::Has(std::string_view tag) {
    std::lock_guard lock(Mutex());
    return Buffers().find(tag) != Buffers().end();
}

void LogBuffers::Clear(std::string_view tag) {
    std::lock_guard lock(Mutex());
    // The key stays, so Has remains true.
    auto it = Buffers().find(tag);
    if (it != Buffers().end())
        it->second.clear();
}

void LogBuffers::ClearAll() {
    std::lock_guard lock(Mutex());
    Buffers().clear();
}

} // namespace Engine
