/*
 * Resolves the data and content folders and holds them in one mutex-guarded state for the whole
 * process. Configure settles both at startup from flags, environment and defaults; without it,
 * each getter resolves its own folder on first read and keeps the answer. The setters overwrite a
 * stored folder, and Reset empties both so that the next read resolves again.
 */
#include "platform/engine/AppPaths.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>

#ifndef VORU_DEFAULT_CONTENT_DIR
#define VORU_DEFAULT_CONTENT_DIR "content"
#endif

namespace Engine {

namespace {
struct Paths {
    std::mutex mutex;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> content;
};

Paths& State() {
    // Allocated once and never deleted, so the state can still be used while other static objects
    // are being destroyed at exit.
    static auto* p = new Paths();
    return *p;
}

std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset, so the next source in line is tried.
    if (!v || !*v)
        return std::nullopt;
    return std::string(v);
}
} // namespace

std::filesystem::path AppPaths::DefaultDataPath() {
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and HOME is tried
    // next.
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "voru";
    if (auto home = Env("HOME"))
        return std::filesystem::path(*home) / ".local" / "share" / "voru";
    return std::filesystem::current_path() / ".voru-data";
}

std::filesystem::path AppPaths::DefaultContentPath() {
    return std::filesystem::path(VORU_DEFAULT_CONTENT_DIR);
}

std::vector<std::string> AppPaths::Configure(int argc, const char* const* argv) {
    std::vector<std::string> rest;
    std::optional<std::filesystem::path> data, content;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Tries one flag in both forms. The two-argument form advances i itself, so the loop does
        // not meet the value again as an argument of its own. A longer word such as "--data-dirs"
        // matches neither form and ends up in rest. A repeated flag overwrites the earlier value.
        auto take = [&](std::string_view flag, std::optional<std::filesystem::path>& out) {
            if (arg == flag) {
                if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
                    throw std::invalid_argument(std::string(flag) + " needs a folder path");
                out = argv[++i];
                return true;
            }
            if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=') {
                std::string_view value = arg.substr(flag.size() + 1);
                if (value.empty())
                    throw std::invalid_argument(std::string(flag) + " needs a folder path");
                out = std::filesystem::path(value);
                return true;
            }
            return false;
        };
        if (take("--data-dir", data) || take("--content-dir", content))
            continue;
        rest.emplace_back(arg);
    }
    // The state is touched only after all arguments have been parsed, so a flag that throws leaves
    // the stored folders as they were.
    Paths& s = State();
    std::lock_guard lock(s.mutex);
    if (!data)
        if (auto env = Env("VORU_DATA_DIR"))
            data = *env;
    if (!content)
        if (auto env = Env("VORU_CONTENT_DIR"))
            content = *env;
    s.data = data ? *data : DefaultDataPath();
    s.content = content ? *content : DefaultContentPath();
    return rest;
}

std::filesystem::path AppPaths::DataPath() {
    Paths& s = State();
    std::lock_guard lock(s.mutex);
    // The first answer is stored, so a later change of the environment has no effect until Reset.
    if (!s.data) {
        auto env = Env("VORU_DATA_DIR");
        s.data = env ? std::filesystem::path(*env) : DefaultDataPath();
    }
    return *s.data;
}

std::filesystem::path AppPaths::ContentPath() {
    Paths& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.content) {
        auto env = Env("VORU_CONTENT_DIR");
        s.content = env ? std::filesystem::path(*env) : DefaultContentPath();
    }
    return *s.content;
}

void AppPaths::SetDataPath(std::filesystem::path path) {
    Paths& s = State();
    std::lock_guard lock(s.mutex);
    s.data = std::move(path);
}

void AppPaths::SetContentPath(std::filesystem::path path) {
    Paths& s = State();
    std::lock_guard lock(s.mutex);
    s.content = std::move(path);
}

void AppPaths::Reset() {
    Paths& s = State();
    std::lock_guard lock(s.mutex);
    s.data.reset();
    s.content.reset();
}

} // namespace Engine
