#pragma once

// The script file loader of the game: script modules are read from the "Lua"
// folder of the installed content ("a.b" is Lua/a/b.lua), and the start-up list is
// the text file Lua/<list name>.txt, one module name per line (blank lines and
// lines starting with "--" are skipped). Module names are made of letters,
// digits, '_' and '-', joined by '.': anything else (a path, "..") is refused, so
// a script can never read outside the script folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/lua/LuaFileLoader.h"

class LuaResLoaderUtils : public Lua::LuaFileLoader {
public:
    static constexpr const char* DEFAULT_INIT_LIST = "LuaInitFiles";

    // Sets the name of the start-up list (start-up passes "LuaInitFiles").
    static void Init(std::string initListName);
    static const std::string& InitListName();

    // The script folder of loaders made without one; until set, the content folder's
    // "Lua" (start-up sets the installed content's).
    static void SetDefaultRoot(std::filesystem::path root);
    static std::filesystem::path DefaultRoot();

    // root: the script folder; by default DefaultRoot().
    LuaResLoaderUtils();
    explicit LuaResLoaderUtils(std::filesystem::path root);

    std::optional<std::string> ReadFile(const std::string& name) override;
    std::string ChunkName(const std::string& name) override;
    // Throws std::runtime_error naming the list file when it cannot be read.
    std::vector<std::string> InitFiles() override;

    // Lua/a/b.lua for "a.b"; nothing for a name that is not a module name.
    std::optional<std::filesystem::path> PathOf(const std::string& name) const;
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};
