#pragma once

// The game's native utilities for the scripts: text and script message files in the
// writable data folder, an MD5 digest, clock and clipboard access, and the choice of
// the texture quality. Files are named relative to the persistent data folder; a
// name that is absolute or climbs out of it is refused (logged). Every write
// replaces its file atomically; a failed write is logged and its callback is not
// called. Main thread, apart from the asynchronous writes' work.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Coroutine.h"

namespace Velmo::Core::Tools {

enum class GraphicsQuality : int { Default = 1, Low = 2 };

class UtilsVoruPart {
public:
    using Callback = std::function<void()>;

    static void WriteTextFile(const std::string& name, const std::string& content, Callback callback);
    // The write runs on a worker; the task ends (and callback runs) on the main
    // thread once it has. Start it on a task host.
    static Engine::Routine WriteTextFileAsync(std::string name, std::string content, Callback callback);
    static Engine::Routine WriteTextFileByFiles(std::vector<std::string> names, std::vector<std::string> contents,
                                                Callback callback);
    static void WriteFileWithTimeName(const std::string& prefix, const std::string& content);
    static void WriteLuaProtoFile(const std::string& name, std::uint16_t id, const std::string& data,
                                  Callback callback);
    static void ReadLuaProtoFile(const std::string& name, const std::function<void(const std::string&)>& callback);
    // The script message data of a message file's bytes, or "" unless they hold
    // exactly one script message.
    static std::string DecodeLuaProtoFile(const std::string& bytes);

    static std::string GenerateStringMD5(const std::string& content);
    static std::string GetFormatDateTimeNow(const std::string& format);
    static std::string GetFormatDateTimeUtcNow(const std::string& format);
    static Engine::Color GetColorFromHString(const std::string& text);
    static std::string GetCopyBuffer();
    static void SetCopyBuffer(const std::string* text);
    static std::string GetLocalCountryCode();
    static GraphicsQuality GetTextureGraphicQuality();
    static bool CheckOpenGLVersion(const std::string& gdVersion, float cv);

    // The restart entry points. ForceHotUpdate, ForceCleanCache and ForceReloadHotfix
    // post their work to the registry's main-thread queue; RetryOnHotupdate runs at
    // once (its script binding posts it too, so a script never closes the runtime
    // under its own call).
    static void ForceHotUpdate();
    static void RetryOnHotupdate();
    static void ForceCleanCache();
    static void ForceReloadHotfix();
    // Stops UI, tasks, network, downloads, sound and the script runtime.
    static void CleanBeforeRestart();
    // Any failure ends the sound clean-up silently.
    static void DestroyAllSound();
};

} // namespace Velmo::Core::Tools
