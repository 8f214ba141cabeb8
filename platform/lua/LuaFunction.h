#pragma once

// A reference to a Lua function. Every call runs protected with a traceback; a
// Lua error becomes a LuaException once the stack is back where it was. Calling a
// reference whose state has closed (or that was disposed) does nothing and gives
// the result type's default value.

#include <string>

#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaStackGuard.h"

namespace Lua {

namespace Detail {
// Pushes the traceback handler and the function; returns the handler's index.
int BeginCall(lua_State* L, const LuaRef& function);
// Calls with the values above the function as arguments. On success the handler is
// removed and nresults values sit at the handler's index; on error the stack is
// cut back below the handler and LuaException is thrown.
void FinishCall(lua_State* L, int handlerIndex, int nresults, const std::string& name);
} // namespace Detail

class LuaFunction : public LuaRef {
public:
    LuaFunction() = default;
    explicit LuaFunction(LuaRef ref) : LuaRef(std::move(ref)) {}

    template <class... A>
    void Call(const A&... args) const {
        lua_State* L = State();
        if (!L)
            return;
        LuaStackGuard guard(L);
        int handler = Detail::BeginCall(L, *this);
        (Lua::Push(L, args), ...);
        Detail::FinishCall(L, handler, 0, Name());
    }

    // Calls and reads the first result as R (a missing result reads as nil).
    template <class R, class... A>
    R Invoke(const A&... args) const {
        lua_State* L = State();
        if (!L)
            return R{};
        LuaStackGuard guard(L);
        int handler = Detail::BeginCall(L, *this);
        (Lua::Push(L, args), ...);
        Detail::FinishCall(L, handler, 1, Name());
        try {
            return Stack<R>::Check(L, -1);
        } catch (const LuaArgError& e) {
            throw LuaException("result of '" + Name() + "': " + e.what());
        }
    }

    // The protected-call sequence, for callers that push arguments one by one:
    //   f.BeginPCall(); f.PushArg(x); f.PCall(); s = f.CheckString(); f.EndPCall();
    // PCall throws LuaException on a script error (the sequence is then ended).
    void BeginPCall();
    template <class T>
    void PushArg(const T& v) {
        if (callL_)
            Lua::Push(callL_, v);
    }
    void PCall();
    // Results of the last PCall, in order; each read moves to the next result.
    template <class T>
    T CheckValue() {
        if (!callL_)
            return T{};
        int idx = resultIndex_++;
        try {
            return Stack<T>::Check(callL_, idx);
        } catch (const LuaArgError& e) {
            throw LuaException("result of '" + Name() + "': " + e.what());
        }
    }
    std::string CheckString() { return CheckValue<std::string>(); }
    double CheckNumber() { return CheckValue<double>(); }
    bool CheckBoolean() { return CheckValue<bool>(); }
    void EndPCall();

    bool operator==(const LuaFunction& other) const { return RawEquals(other); }

private:
    lua_State* callL_ = nullptr;
    int beginTop_ = 0;
    int handler_ = 0;
    int resultIndex_ = 0;
};

} // namespace Lua
