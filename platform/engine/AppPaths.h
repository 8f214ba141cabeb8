#pragma once

// Where the app keeps its files:
//   data folder     writable (preference store, logs, downloaded content);
//                   --data-dir <path>, else $VORU_DATA_DIR, else $XDG_DATA_HOME/voru,
//                   else ~/.local/share/voru;
//   content folder  built-in content shipped with the app, read-only;
//                   --content-dir <path>, else $VORU_CONTENT_DIR, else the
//                   repository's content/ folder.
// Both flags also take the form --data-dir=<path>. Tests set both to temporary
// folders with SetDataPath / SetContentPath.

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class AppPaths {
public:
    // Reads the two flags (and the environment for what they leave unset) and
    // returns the other arguments in order. A flag without a value throws
    // std::invalid_argument naming the flag.
    static std::vector<std::string> Configure(int argc, const char* const* argv);

    static std::filesystem::path DataPath();
    static std::filesystem::path ContentPath();
    static void SetDataPath(std::filesystem::path path);
    static void SetContentPath(std::filesystem::path path);

    static std::filesystem::path DefaultDataPath();
    static std::filesystem::path DefaultContentPath();

    // Forgets what was set; the next read resolves from the environment again.
    static void Reset();
};

} // namespace Engine
