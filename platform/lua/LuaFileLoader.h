#pragma once

// Where a state reads script files: `require` and DoFile go through the state's
// loader, never straight to the file system. Module names are dotted ("a.b").

#include <optional>
#include <string>
#include <vector>

namespace Lua {

class LuaFileLoader {
public:
    virtual ~LuaFileLoader() = default;
    // The chunk text of a module, or nothing when the loader has no such file.
    virtual std::optional<std::string> ReadFile(const std::string& name) = 0;
    // Chunk name used in error messages and tracebacks.
    virtual std::string ChunkName(const std::string& name) { return "@" + name + ".lua"; }
    // Modules the client loads at start-up, in order. Throws when the list cannot be read.
    virtual std::vector<std::string> InitFiles() { return {}; }
};

} // namespace Lua
