/*
 * Routes each log entry to the innermost active capture, to the sink, or to both when that capture
 * echoes. The three level functions end in Write, which decides under gMutex. Captures form a
 * stack linked through outer_: the constructor pushes and the destructor pops.
 */
#include "platform/engine/Debug.h"

#include <cstdio>

namespace Engine {

namespace {
std::mutex gMutex;
Debug::Sink gSink;
Debug::Capture* gCapture = nullptr;

void DefaultSink(const LogEntry& e) {
    const char* prefix = e.type == LogType::Error ? "[error] " : (e.type == LogType::Warning ? "[warning] " : "");
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(e.message.size()), e.message.data());
}
} // namespace

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}

void Debug::Write(LogType type, std::string_view message) {
    LogEntry entry{type, std::string(message)};
    // Held until the sink returns, which keeps entries from several threads in one order and stops
    // a capture from ending halfway through. The sink must therefore not log or replace the sink
    // itself, as the mutex is not recursive.
    std::lock_guard lock(gMutex);
    bool print = true;
    if (gCapture) {
        // The order is gMutex first, then the capture's mutex_. The capture's readers take only
        // mutex_, so they cannot deadlock with a writer.
        std::lock_guard captureLock(gCapture->mutex_);
        gCapture->entries_.push_back(entry);
        print = gCapture->echo_;
    }
    if (!print)
        return;
    if (gSink)
        gSink(entry);
    else
        DefaultSink(entry);
}

void Debug::SetSink(Sink sink) {
    std::lock_guard lock(gMutex);
    gSink = std::move(sink);
}

Debug::Capture::Capture(bool echo) : echo_(echo) {
    std::lock_guard lock(gMutex);
    outer_ = gCapture;
    gCapture = this;
}

Debug::Capture::~Capture() {
    std::lock_guard lock(gMutex);
    // Captures are scoped, so the innermost one is the one ending.
    if (gCapture == this)
        gCapture = outer_;
}

// Returns a copy, so entries logged later do not change the caller's list.
std::vector<LogEntry> Debug::Capture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> Debug::Capture::Messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_)
        out.push_back(e.message);
    return out;
}

bool Debug::Capture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos)
            return true;
    return false;
}

size_t Debug::Capture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& e : entries_)
        n += e.type == type ? 1 : 0;
    return n;
}

void Debug::Capture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace Engine
