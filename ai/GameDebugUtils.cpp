#include "ai/GameDebugUtils.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LogBuffers.h"

namespace Voru::Core::Logger {

namespace {

// A plain file name: no folder part, nothing that climbs or names the folder itself.
bool IsPlainName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
           name != "..";
}

} // namespace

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
    std::snprintf(date, sizeof date, "%04d%02d%02d", now.year, now.month, now.day);
    return std::string(logTag) + date + ".txt";
}

void GameDebugUtils::WriteToFile(std::string_view logTag) {
    if (!Engine::LogBuffers::Has(logTag)) {
        return;
    }
    const std::string tag(logTag);
    WriteTextFile(DatedFileName(logTag), Engine::LogBuffers::Get(logTag), [tag] { Engine::LogBuffers::Clear(tag); });
}

void GameDebugUtils::WriteTextFile(const std::string& fileName, const std::string& content,
                                   const std::function<void()>& callback) {
    if (fileName.empty() || content.empty()) {
        return;
    }
    try {
        if (!IsPlainName(fileName)) {
            throw std::invalid_argument("not a plain file name: \"" + fileName + "\"");
        }
        const std::filesystem::path folder = Engine::Application::persistentDataPath();
        const std::filesystem::path path = folder / fileName;
        const std::filesystem::path tmp = folder / (fileName + ".tmp");
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            if (!out) {
                throw std::runtime_error("cannot create " + tmp.string());
            }
            out.write(content.data(), static_cast<std::streamsize>(content.size()));
            out.flush();
            if (!out) {
                throw std::runtime_error("cannot write " + tmp.string());
            }
        }
        // Replaced whole or not at all: a failed write never leaves half a log.
        std::error_code ec;
        std::filesystem::rename(tmp, path, ec);
        if (ec) {
            std::filesystem::remove(tmp);
            throw std::runtime_error("cannot replace " + path.string() + ": " + ec.message());
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[GameDebugUtils] WriteTextFile ") + e.what());
        return;
    }
    if (callback) {
        callback();
    }
}

} // namespace Voru::Core::Logger
