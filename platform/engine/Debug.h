#pragma once

// The engine log: one channel with three levels. Everything the system writes to
// "the engine log" goes through here; tests read it back with a Debug::Capture.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Log, Warning, Error };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Where entries go when no capture is active. Default: stderr, one line each,
    // warnings and errors prefixed. Pass nullptr to restore the default.
    using Sink = std::function<void(const LogEntry&)>;
    static void SetSink(Sink sink);

    // Collects every entry written while it lives (on any thread). Captures nest:
    // the innermost one receives the entries. Echo keeps printing them too.
    class Capture {
    public:
        explicit Capture(bool echo = false);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<LogEntry> Entries() const;
        std::vector<std::string> Messages() const;
        bool Contains(std::string_view text) const;
        size_t Count(LogType type) const;
        void Clear();

    private:
        friend class Debug;
        mutable std::mutex mutex_;
        std::vector<LogEntry> entries_;
        bool echo_;
        Capture* outer_;
    };
};

} // namespace Engine
