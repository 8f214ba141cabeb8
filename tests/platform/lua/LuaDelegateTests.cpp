/*
 * Checks that functions cross between Lua and C++ in both directions, singly as a std::function
 * and grouped in a MulticastDelegate. Button is handed to scripts by pointer as the global b, so
 * what a script assigns shows up in the C++ object; both tests that use it clear that global
 * before the local Button dies. The later tests build delegates straight from DelegateFactory and
 * follow them past the release of the handle, past the closing of the state and through a script
 * error.
 */
#include <functional>
#include <string>

#include "LuaTestFixture.h"
#include "platform/lua/DelegateFactory.h"
#include "platform/lua/LuaClass.h"

using namespace Lua;
using LuaTest::LuaFixture;

namespace {

struct Button {
    MulticastDelegate<void(int)> onClick;
    std::function<int(int)> transform;
    LuaFunction lFuncOnPressed;
    // With no transform set the input comes back unchanged; calling an empty std::function would
    // throw std::bad_function_call.
    int Apply(int x) const { return transform ? transform(x) : x; }
    void AddClick(std::function<void(int)> f) { onClick.Add(std::move(f)); }
    // f is not the object AddClick stored, and std::function has no equality between two
    // functions, so a match depends on both wrapping the same Lua function.
    bool RemoveClick(std::function<void(int)> f) { return onClick.Remove(f); }
    void Click(int n) { onClick.Invoke(n); }
    void Press() { lFuncOnPressed.Call(std::string("pressed")); }
};

void RegisterButton(LuaState& state) {
    LuaClass<Button>(state, "UI.Button")
        .Field("transform", &Button::transform)
        .Field("lFuncOnPressed", &Button::lFuncOnPressed)
        .Method("Apply", &Button::Apply)
        .Method("AddClick", &Button::AddClick)
        .Method("RemoveClick", &Button::RemoveClick)
        .Method("Click", &Button::Click)
        .Method("Press", &Button::Press);
}

} // namespace

TEST_F(LuaFixture, LuaFunctionsBecomeNativeCallbacksAndBack) {
    RegisterButton(*state);
    Button b;
    state->SetGlobal("b", &b);
    Run(R"(
        b.transform = function(x) return x * 10 end
        pressed = nil
        b.lFuncOnPressed = function(what) pressed = what end
    )");
    EXPECT_EQ(b.Apply(4), 40);
    b.Press();
    EXPECT_EQ(state->GetValue("pressed").AsText(), "pressed");

    // A native std::function handed to scripts is callable there.
    b.transform = [](int x) { return x + 1; };
    Run(R"(
        local f = b.transform
        assert(f(41) == 42)
        b.transform = f   -- back to native: still the same native function
    )");
    EXPECT_EQ(b.Apply(1), 2);
    b.transform = nullptr;
    b.lFuncOnPressed.Dispose();
    state->SetGlobal("b", nullptr);
}

TEST_F(LuaFixture, MulticastRemovesTheDelegateMadeFromTheSameFunction) {
    RegisterButton(*state);
    Button b;
    state->SetGlobal("b", &b);
    Run(R"(
        clicks = ""
        function first(n) clicks = clicks .. "first" .. n .. ";" end
        function second(n) clicks = clicks .. "second" .. n .. ";" end
        b:AddClick(first)
        b:AddClick(second)
        b:Click(1)
        assert(b:RemoveClick(first), "same function removes")
        assert(not b:RemoveClick(function() end), "another function does not")
        b:Click(2)
    )");
    // Click(1) runs both callbacks in the order they were added; after first is removed, Click(2)
    // reaches second alone.
    EXPECT_EQ(state->GetValue("clicks").AsText(), "first1;second1;second2;");
    EXPECT_EQ(b.onClick.Count(), 1u);
    int native = 0;
    // A lambda cannot be found again by comparison, so the token returned by Add is what removes
    // it.
    uint64_t token = b.onClick.Add([&](int n) { native += n; });
    b.Click(5);
    EXPECT_EQ(native, 5);
    EXPECT_TRUE(b.onClick.Remove(token));
    b.onClick.Clear();
    state->SetGlobal("b", nullptr);
}

TEST_F(LuaFixture, DelegateFiringAfterTheStateClosedDoesNothing) {
    Run("count = 0 function tick(n) count = count + n return count end");
    auto f = state->GetFunction("tick");
    std::function<int(int)> d = DelegateFactory::Create<int(int)>(*f);
    // The delegate keeps its own hold on tick: it still runs once this handle is gone.
    f.reset();
    EXPECT_EQ(d(2), 2);
    MulticastDelegate<void(int)> event;
    event.Add(DelegateFactory::Create<void(int)>(*state->GetFunction("tick")));
    event.Invoke(1);
    // d(2) and one Invoke(1) make 3; the void signature drops the value tick returns.
    EXPECT_EQ(state->GetValue("count").AsInteger(), 3);
    state->Close();
    // With the state closed the result is a default int, not an exception.
    EXPECT_EQ(d(5), 0);
    event.Invoke(1);
    EXPECT_FALSE(DelegateFactory::Create<void()>(LuaFunction()));
}

TEST_F(LuaFixture, DelegateScriptErrorsThrowToTheNativeCaller) {
    Run("function bad() error('delegate broke') end");
    auto d = DelegateFactory::Create<void()>(*state->GetFunction("bad"));
    EXPECT_THROW(d(), LuaException);
}
