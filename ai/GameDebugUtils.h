#pragma once

// Named debug text buffers (the engine's LogBuffers, shared with the physics' tags
// "Percision", "Precision" and "Trajectory") and their dated files. The opponent
// writes "AI" and "AIScore". Main thread.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Voru::Core::Logger {

struct GameDebugUtils {
    // Appends the parts in order, then "\n"; creates the tag's buffer on first use.
    static void AppendLog(std::string_view logTag, std::initializer_list<std::string_view> strs);
    // Empties the tag's buffer when the tag exists.
    static void ClearContent(std::string_view logTag);
    // Writes the tag's buffer to logTag + "yyyyMMdd" (local date) + ".txt" in the
    // persistent data folder; a successful write empties the buffer. Nothing for an
    // unknown tag or an empty buffer.
    static void WriteToFile(std::string_view logTag);
    // Creates or replaces fileName (a plain name) in the persistent data folder with
    // content (UTF-8), atomically; then runs callback. Nothing when either text is
    // empty. A failure is logged and the callback does not run.
    static void WriteTextFile(const std::string& fileName, const std::string& content,
                              const std::function<void()>& callback);
    // The file name WriteToFile uses today for the tag.
    static std::string DatedFileName(std::string_view logTag);
};

} // namespace Voru::Core::Logger
