/*
 * Collects debug text in named buffers and saves a buffer to a dated file. WriteToFile builds the
 * name and passes WriteTextFile a callback that empties the buffer, so the text is dropped only
 * after it has reached the disk.
 */
#include "ai/GameDebugUtils.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/LogBuffers.h"

namespace Voru::Core::Logger {

void GameDebugUtils::AppendLog(std::string_view logTag, std::initializer_list<std::string_view> strs) {
    Engine::LogBuffers::AppendLog(logTag, strs);
}

void GameDebugUtils::ClearContent(std::string_view logTag) {
    if (Engine::LogBuffers::Has(logTag)) {
        Engine::LogBuffers::Clear(logTag);
    }
}

std::string GameDebugUtils::DatedFileName(std::string_view logTag) {
    const Engine::DateTime now = Engine::DateTime::Now();
    char date[16];
    // A tag "AI" on 5 March 2031 gives "AI20310305.txt"; the zero padding makes the names of one
    // tag sort by date.
    std::snprintf(date, sizeof date, "%04d%02d%02d", now.year, now.month, now.day);
    return std::string(logTag) + date + ".txt";
}

void GameDebugUtils::WriteToFile(std::string_view logTag) {
    if (!Engine::LogBuffers::Has(logTag)) {
        return;
    }
    // An owned copy for the callback, which then does not depend on the lifetime of the caller's
    // view.
    const std::string tag(logTag);
    WriteTextFile(DatedFileName(logTag), Engine::LogBuffers::Get(logTag), [tag] { Engine::LogBuffers::Clear(tag); });
}

void GameDebugUtils::WriteTextFile(const std::string& fileName, const std::string& content,
                                   const std::function<void()>& callback) {
    if (fileName.empty() || content.empty()) {
        return;
    }
    try {
        // A plain name inside the data folder, replaced whole or not at all.
        const std::filesystem::path path = Engine::Files::Resolve(Engine::Application::persistentDataPath(), fileName);
        Engine::Files::WriteAtomic(path, content);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[GameDebugUtils] WriteTextFile ") + e.what());
        return;
    }
    // Runs outside the try block, so an exception from the callback reaches the caller instead of
    // being logged as a failed write.
    if (callback) {
        callback();
    }
}

} // namespace Voru::Core::Logger
