/*
 * Maps dotted module names to files under a root folder, reads them, and parses the start-up list.
 * ReadFile and ChunkName both go through PathOf, which gives no path for a name that IsModuleName
 * refuses. The list name and default root are process-wide; each loader keeps its own root from
 * construction, so a later SetDefaultRoot affects only loaders made afterwards.
 */
#include "core/Lua/LuaResLoaderUtils.h"

#include <sstream>
#include <stdexcept>

#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"

namespace {

std::string& ListName() {
    static std::string name = LuaResLoaderUtils::DEFAULT_INIT_LIST;
    return name;
}

// Dots may stand only between parts: "a.b" passes, while ".a", "a." and "a..b" do not. As no part
// can be empty, PathOf never builds a ".." segment.
bool IsModuleName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.back() == '.')
        return false;
    char prev = 0;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok || (c == '.' && prev == '.'))
            return false;
        prev = c;
    }
    return true;
}

std::optional<std::filesystem::path>& RootSetting() {
    static std::optional<std::filesystem::path> root;
    return root;
}

// A script file: a regular file of a bounded size, else nothing.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
    // With an error_code, a failing lookup counts as absent instead of throwing. An absent file is
    // silent; one that exists but cannot be read is logged.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    try {
        return Engine::Files::ReadGuarded(path);
    } catch (const Engine::FileError& e) {
        Engine::Debug::LogError(std::string("[Lua] ") + e.what());
        return std::nullopt;
    }
}

} // namespace

void LuaResLoaderUtils::Init(std::string initListName) {
    ListName() = std::move(initListName);
}
const std::string& LuaResLoaderUtils::InitListName() {
    return ListName();
}

void LuaResLoaderUtils::SetDefaultRoot(std::filesystem::path root) {
    RootSetting() = std::move(root);
}

std::filesystem::path LuaResLoaderUtils::DefaultRoot() {
    return RootSetting() ? *RootSetting() : Engine::AppPaths::ContentPath() / "Lua";
}

LuaResLoaderUtils::LuaResLoaderUtils() : root_(DefaultRoot()) {}
LuaResLoaderUtils::LuaResLoaderUtils(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> LuaResLoaderUtils::PathOf(const std::string& name) const {
    if (!IsModuleName(name))
        return std::nullopt;
    std::filesystem::path p = root_;
    size_t start = 0;
    while (true) {
        size_t dot = name.find('.', start);
        if (dot == std::string::npos) {
            p /= name.substr(start) + ".lua";
            return p;
        }
        p /= name.substr(start, dot - start);
        start = dot + 1;
    }
}

std::optional<std::string> LuaResLoaderUtils::ReadFile(const std::string& name) {
    auto path = PathOf(name);
    if (!path)
        return std::nullopt;
    return ReadText(*path);
}

// The leading '@' marks the chunk as coming from a file, so Lua shows the name as such in
// messages. "a.b" gives "@a/b.lua", and a refused name is kept as it is.
std::string LuaResLoaderUtils::ChunkName(const std::string& name) {
    auto path = PathOf(name);
    return "@" + (path ? path->lexically_relative(root_).generic_string() : name);
}

std::vector<std::string> LuaResLoaderUtils::InitFiles() {
    const std::string& list = InitListName();
    std::filesystem::path path = root_ / (list + ".txt");
    if (!IsModuleName(list))
        throw std::runtime_error("start-up script list name '" + list + "' is not a file name");
    std::optional<std::string> text = ReadText(path);
    if (!text)
        throw std::runtime_error("start-up script list '" + path.string() + "' not found");
    std::vector<std::string> files;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        // Trimming '\r' as well lets a list with CRLF line endings give the same names.
        size_t b = line.find_first_not_of(" \t\r");
        size_t e = line.find_last_not_of(" \t\r");
        if (b == std::string::npos)
            continue;
        line = line.substr(b, e - b + 1);
        // Tested after trimming, so an indented "--" line is skipped too.
        if (line.rfind("--", 0) == 0)
            continue;
        files.push_back(line);
    }
    return files;
}
