#pragma once

// One Lua 5.4 state with the standard libraries, the binding tables of the native
// classes and script loading through a replaceable LuaFileLoader. Owns the
// lua_State: references (LuaFunction, LuaTable) link to it weakly and become
// invalid when it closes. Main thread only.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/lua/LuaFileLoader.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/LuaValue.h"
#include "platform/lua/detail/StateHandle.h"

namespace Lua {

namespace Detail {
struct StateData;
}

class LuaState {
public:
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // Closes the runtime: owned native objects are collected, references go invalid.
    void Close();
    bool IsOpen() const { return L_ != nullptr; }
    lua_State* L() const { return L_; }
    // The LuaState of any thread of an open state.
    static LuaState* Get(lua_State* L);
    const std::shared_ptr<Detail::StateHandle>& Handle() const { return handle_; }
    Detail::StateData& Data() { return *data_; }
    // Registry references held by LuaRef objects right now.
    int LiveReferences() const { return handle_ ? handle_->liveRefs : 0; }

    void SetLoader(std::shared_ptr<LuaFileLoader> loader) { loader_ = std::move(loader); }
    LuaFileLoader* Loader() const { return loader_.get(); }

    // Runs a chunk; script errors throw LuaException with the traceback.
    void DoString(std::string_view code, const std::string& chunkName = "=chunk");
    // Runs a file of the loader; its first result when it is a table, else null.
    std::unique_ptr<LuaTable> DoFile(const std::string& name);
    // `require` of the module; its value when it is a table, else null.
    std::unique_ptr<LuaTable> Require(const std::string& module);
    // Loaded already, preloaded, or a file of the loader.
    bool ModuleExists(const std::string& module) const;

    // Dotted lookup through nested tables from the globals ("LuaExceptionUtils.OnLowMemory").
    // A miss (or a step that is not a table) gives null and, with logMiss, one log line.
    std::unique_ptr<LuaFunction> GetFunction(std::string_view path, bool logMiss = true) const;
    std::unique_ptr<LuaTable> GetTable(std::string_view path, bool logMiss = true) const;
    LuaValue GetValue(std::string_view path) const;

    // Stores value at a dotted path, creating the tables on the way.
    template <class T>
    void SetGlobal(const std::string& path, const T& value) {
        LuaStackGuard guard(L_);
        Lua::Push(L_, value);
        SetPathFromTop(path);
    }

    // An enumeration as a table of named integers at a dotted path. The braced list
    // does not deduce E: write RegisterEnum<Color>("UI.Color", {{"Red", Color::Red}}).
    template <class E>
    void RegisterEnum(const std::string& path, std::initializer_list<std::pair<const char*, E>> values) {
        LuaStackGuard guard(L_);
        lua_createtable(L_, 0, static_cast<int>(values.size()));
        for (const auto& [name, v] : values) {
            Lua::Push(L_, v);
            lua_setfield(L_, -2, name);
        }
        SetPathFromTop(path);
    }

    // Errors that the runtime reports itself (its per-frame update, module
    // start-up) go to one process-wide callback; without one they are logged. An
    // error raised while the callback runs is logged, never fed back to it.
    using ExceptionCallback = std::function<void(const std::string& error)>;
    static void SetExceptionCallback(ExceptionCallback callback);
    static void ClearExceptionCallback();
    static void ReportError(const std::string& error);

    // Native objects handed to scripts must be forgotten when they are destroyed,
    // so their userdata reads as nil instead of a dangling pointer.
    template <class T>
    static void ObjectDestroyed(T* object) {
        ForgetObject(Detail::IdentityKey(object));
    }
    static void ForgetObject(const void* identityKey);

private:
    void SetPathFromTop(const std::string& path);
    bool PushPath(std::string_view path) const;

    lua_State* L_ = nullptr;
    std::shared_ptr<Detail::StateHandle> handle_;
    std::unique_ptr<Detail::StateData> data_;
    std::shared_ptr<LuaFileLoader> loader_;
};

} // namespace Lua
