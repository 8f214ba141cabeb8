#pragma once

// Errors of the script layer as C++ exceptions. A call that native code makes into
// Lua throws LuaException once the Lua stack is back where it was; LuaArgError is
// thrown by argument readers inside bindings and turned into a Lua error that names
// the function and the argument.

#include <stdexcept>
#include <string>

namespace Lua {

class LuaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LuaArgError : public LuaException {
public:
    // index: the 1-based stack position of the argument (1 is self for methods).
    LuaArgError(int index, const std::string& message) : LuaException(message), index_(index) {}
    int Index() const { return index_; }

private:
    int index_;
};

} // namespace Lua
