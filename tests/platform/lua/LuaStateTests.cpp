/*
 * Drives a live Lua state from C++: finding and requiring modules, converting numbers, bytes and
 * tables, calling functions, reporting errors and formatting tracebacks. The usual pattern is to
 * run a script that defines globals, take handles to them through the state, and compare what C++
 * reads with what Lua computed. Handles count as registry references, so the fixture's teardown
 * notices one left behind while the state is open. The exception callback is static rather than
 * tied to one state, and the fixture clears it after each test. The last two tests use the raw
 * lua_State to examine the traceback handler.
 */
#include <string>
#include <vector>

#include "LuaTestFixture.h"
#include "platform/lua/LuaLooper.h"
#include "platform/lua/detail/Protect.h"

using namespace Lua;
using LuaTest::LuaFixture;

TEST_F(LuaFixture, DottedLookupFindsNestedFunctionsAndReportsMisses) {
    Run(R"(
        GameLogicManager = { Inner = { Twice = function(x) return x * 2 end } }
        NotATable = 5
        Strict = setmetatable({}, { __index = function(_, k) error("no key " .. k) end })
    )");
    auto f = state->GetFunction("GameLogicManager.Inner.Twice");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Invoke<int>(21), 42);
    f.reset();

    struct Miss {
        const char* path;
        bool asFunction;
    };
    // The paths fail in different ways: an absent leaf, an absent root, indexing a number, an
    // __index that raises, a table where a function is wanted and a function where a table is
    // wanted. The raising __index must end as an empty result too, not as an exception.
    for (Miss miss :
         {Miss{"GameLogicManager.Missing", true}, Miss{"Nope.Deeper.Call", true}, Miss{"NotATable.Field", true},
          Miss{"Strict.Anything", true}, Miss{"GameLogicManager", true}, Miss{"GameLogicManager.Inner.Twice", false}}) {
        // Clearing per path makes the count below belong to this lookup alone.
        log.Clear();
        if (miss.asFunction)
            EXPECT_FALSE(state->GetFunction(miss.path)) << miss.path;
        else
            EXPECT_FALSE(state->GetTable(miss.path)) << miss.path;
        // One warning per failed lookup, even for "Nope.Deeper.Call", where the first name already
        // fails and two more follow.
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u) << miss.path;
        EXPECT_TRUE(log.Contains(miss.path));
    }
    log.Clear();
    // Passing false turns the warning off, for callers that treat a missing function as normal.
    EXPECT_FALSE(state->GetFunction("GameLogicManager.Missing", false));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(LuaFixture, RequireRunsModuleOnceThroughTheLoaderAndModuleEntriesInOrder) {
    // The module appends to the global order when its body runs and when its entries are called,
    // so a second run of the body would show up as another "load;".
    loader->files["Game.LCamera"] = R"(
        order = (order or "") .. "load;"
        local M = {}
        function M.Awake(go) order = order .. "awake(" .. tostring(go) .. ");" end
        function M.Update() order = order .. "update;" end
        return M
    )";
    EXPECT_TRUE(state->ModuleExists("Game.LCamera"));
    EXPECT_FALSE(state->ModuleExists("Game.LOther"));
    EXPECT_TRUE(state->ModuleExists("string")); // loaded already
    auto m = state->Require("Game.LCamera");
    ASSERT_TRUE(m);
    // Call returns whether the entry exists, which lets a module leave out entries it does not
    // need.
    EXPECT_TRUE(m->Call("Awake", std::string("ball")));
    EXPECT_TRUE(m->Call("Update"));
    EXPECT_FALSE(m->Call("OnDestroy")); // not defined: skipped
    auto again = state->Require("Game.LCamera");
    ASSERT_TRUE(again);
    // Raw equality shows that the second Require gave the same table, not an equal copy.
    EXPECT_TRUE(again->RawEquals(*m));
    EXPECT_EQ(state->GetValue("order").AsText(), "load;awake(ball);update;");
    m.reset();
    again.reset();

    EXPECT_THROW(state->Require("Missing.Module"), LuaException);
    loader->files["Broken"] = "return {";
    try {
        state->Require("Broken");
        FAIL() << "a module with a syntax error loaded";
    } catch (const LuaException& e) {
        // The message has to name the module, since a syntax error alone would not tell which
        // script failed to load.
        EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos) << e.what();
    }
}

TEST_F(LuaFixture, DoFileReturnsTheChunksTable) {
    loader->files["Config"] = "return { speed = 3 }";
    loader->files["Plain"] = "plainRan = true";
    auto t = state->DoFile("Config");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Get<int>("speed"), 3);
    t.reset();
    // The chunk runs, as plainRan shows, but returns no table, so the result is empty; a name the
    // loader does not know throws instead.
    EXPECT_FALSE(state->DoFile("Plain"));
    EXPECT_EQ(state->GetValue("plainRan").Holds<bool>(), true);
    EXPECT_THROW(state->DoFile("Nowhere"), LuaException);
}

TEST_F(LuaFixture, LoaderIsTheOnlySourceOfModules) {
    // No file system or C library searchers: only preload and the loader.
    Run(R"(ok, err = pcall(require, "os_module_that_is_nowhere"))");
    auto err = state->GetValue("err").AsText();
    ASSERT_TRUE(err);
    // The text of the failed require shows which searchers ran: the loader's own message is there,
    // and no ".so" path, which Lua's standard C searcher would list.
    EXPECT_NE(err->find("no script file"), std::string::npos) << *err;
    EXPECT_EQ(err->find(".so"), std::string::npos) << *err;
}

// One Lua expression with its expected readings; integer is empty when the value has no integral
// form.
struct NumberCase {
    const char* expr;
    std::optional<int64_t> integer;
    const char* text;
};

TEST_F(LuaFixture, NumbersReadTolerantlyAndPrintIntegralFloatsWithoutFraction) {
    // In Lua "/" and "^" give floats, so 10/2 is 5.0, which Lua's own tostring writes as "5.0".
    // Here it must read as integer 5 and print as "5". The quoted '5' is a string and has to
    // convert as well.
    const NumberCase cases[] = {
        {"10/2", 5, "5"},
        {"7", 7, "7"},
        {"2.5", std::nullopt, "2.5"},
        {"0.1", std::nullopt, "0.1"},
        {"-3.0", -3, "-3"},
        {"1e15", 1000000000000000, "1000000000000000"},
        {"'5'", 5, "5"},
        {"2^53", 9007199254740992, "9007199254740992"},
    };
    for (const auto& c : cases) {
        Run(std::string("v = ") + c.expr);
        LuaValue v = state->GetValue("v");
        EXPECT_EQ(v.AsInteger(), c.integer) << c.expr;
        EXPECT_EQ(v.AsText(), std::string(c.text)) << c.expr;
        // Get throws where AsInteger gives an empty optional, so the typed read is tried just for
        // integral values; 2.5 gets its throwing check after the loop.
        if (c.integer) {
            auto t = state->GetTable("_G");
            ASSERT_TRUE(t);
            EXPECT_EQ(t->Get<int64_t>("v"), *c.integer) << c.expr;
        }
    }
    Run("v = 2.5");
    auto g = state->GetTable("_G");
    EXPECT_THROW(g->Get<int>("v"), LuaException);
    // Shortest round trip: a float written as text reads back to the same value.
    Run("v = 1/3");
    auto text = state->GetValue("v").AsText();
    EXPECT_EQ(std::stod(*text), 1.0 / 3.0);
    Run("function half(x) return x / 2 end");
    auto half = state->GetFunction("half");
    // half(10) is the float 5.0, accepted as int 5 and as text "5"; half(5) is 2.5, which must
    // throw rather than be truncated to 2.
    EXPECT_EQ(half->Invoke<int>(10), 5);
    EXPECT_EQ(half->Invoke<std::string>(10), "5");
    EXPECT_THROW(half->Invoke<int>(5), LuaException);
}

TEST_F(LuaFixture, TablesReadWriteByTextAndIntegerKeys) {
    Run(R"(t = { name = "cue", list = { 10, 20, 30 }, nested = { deep = true } })");
    auto t = state->GetTable("t");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Get<std::string>("name"), "cue");
    auto list = t->GetTable("list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Length(), 3);
    // Indices follow Lua and start at 1, so index 2 is 20 and index 3 is 30.
    EXPECT_EQ(list->RawGetIndex<int>(2), 20);
    EXPECT_EQ((*list)[3].AsInteger(), 30);
    EXPECT_TRUE((*t)["missing"].IsNil());
    t->Set("count", 4);
    t->Set(1, std::string("first"));
    EXPECT_EQ(t->Get<std::vector<int>>("list"), (std::vector<int>{10, 20, 30}));
    // The key exists but holds a string, so asking for a table gives an empty result without
    // throwing.
    EXPECT_FALSE(t->GetTable("name"));
    EXPECT_TRUE(t->GetTable("nested"));
    Run("strict = setmetatable({}, { __index = function(_, k) error('no field ' .. k) end })");
    auto strict = state->GetTable("strict");
    try {
        strict->Get<int>("speed");
        // ADD_FAILURE, unlike FAIL, does not return from the test, so the checks after the try
        // block still run.
        ADD_FAILURE() << "no error from a failing __index";
    } catch (const LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("no field speed"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("stack traceback"), std::string::npos) << e.what();
    }
    strict.reset();
    list.reset();
    t.reset();
    Run(R"(assert(t.count == 4 and t[1] == "first"))");
}

TEST_F(LuaFixture, ReferencesAreInvalidAfterTheStateCloses) {
    Run("calls = 0 function bump() calls = calls + 1 return calls end t = { x = 1 }");
    auto f = state->GetFunction("bump");
    auto t = state->GetTable("t");
    ASSERT_TRUE(f && t);
    // The copy has a reference of its own, so disposing f below leaves it callable.
    LuaFunction copy = *f;
    EXPECT_EQ(copy.Invoke<int>(), 1);
    f->Dispose();
    f->Dispose(); // idempotent
    EXPECT_FALSE(f->IsValid());
    f->Call(); // disposed: nothing
    EXPECT_TRUE(copy.IsValid());

    // Closing here also means teardown skips its stack and reference comparison for this test.
    state->Close();
    EXPECT_FALSE(copy.IsValid());
    EXPECT_FALSE(t->IsValid());
    copy.Call();
    // A call through a dead handle gives the default value; bump would have returned 2 had it run.
    EXPECT_EQ(copy.Invoke<int>(), 0);
    EXPECT_EQ(t->Get<int>("x"), 0);
    EXPECT_TRUE((*t)["x"].IsNil());
    copy.Dispose();
    t->Dispose();
}

TEST_F(LuaFixture, ScriptErrorsOfNativeCallsThrowWithTracebackAndRestoreTheStack) {
    Run(R"(
        function inner() error("table broke") end
        function outer() inner() end
    )");
    auto f = state->GetFunction("outer");
    try {
        f->Call();
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("table broke"), std::string::npos) << what;
        EXPECT_NE(what.find("stack traceback"), std::string::npos) << what;
        // Finding inner in the text shows the traceback was taken where the error was raised,
        // before its frames were unwound.
        EXPECT_NE(what.find("inner"), std::string::npos) << what;
    }
    // A throwing call must leave the stack as it found it, or each caught error would use up slots
    // for good.
    EXPECT_EQ(lua_gettop(L()), top0);
    EXPECT_THROW(state->DoString("error('x')"), LuaException);
    EXPECT_THROW(state->DoString("this is not lua"), LuaException);
}

TEST_F(LuaFixture, ProtectedCallSequenceReadsResultsInOrder) {
    Run(R"(function pair(a, b) return a .. b, #a + #b, a == b end)");
    auto f = state->GetFunction("pair");
    // The long form of a call: BeginPCall, push the arguments, PCall, read the results, EndPCall.
    // Each Check takes the next result, so their order must match the return list: "ab" and "cde"
    // give "abcde", then 2 + 3 = 5, then false.
    f->BeginPCall();
    f->PushArg(std::string("ab"));
    f->PushArg(std::string("cde"));
    f->PCall();
    EXPECT_EQ(f->CheckString(), "abcde");
    EXPECT_EQ(f->CheckNumber(), 5.0);
    EXPECT_FALSE(f->CheckBoolean());
    f->EndPCall();
    EXPECT_EQ(lua_gettop(L()), top0);

    f->BeginPCall();
    f->PushArg(1);
    f->PushArg(false); // '..' on a boolean fails
    EXPECT_THROW(f->PCall(), LuaException);
    // EndPCall is still called after PCall throws; the fixture compares the stack top at teardown.
    f->EndPCall();
}

TEST_F(LuaFixture, ErrorInTheExceptionHandlerIsLoggedNotRecursed) {
    Run(R"(
        handled = 0
        LuaExceptionUtils = { OnCatchException = function(msg) handled = handled + 1 error("handler broke") end }
    )");
    int calls = 0;
    // The Lua handler counts the call and then raises, so f->Call throws out of this callback.
    // ReportError has to absorb that and log both the new error and the one it was reporting.
    LuaState::SetExceptionCallback([&](const std::string& error) {
        ++calls;
        auto f = state->GetFunction("LuaExceptionUtils.OnCatchException");
        if (f)
            f->Call(error); // throws: the handler itself fails
    });
    LuaState::ReportError("first failure");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(state->GetValue("handled").AsInteger(), 1);
    EXPECT_TRUE(log.Contains("handler broke"));
    EXPECT_TRUE(log.Contains("first failure"));

    // A handler that reports again while running is not re-entered.
    LuaState::SetExceptionCallback([&](const std::string& error) {
        ++calls;
        // This nested report goes to the log instead of the callback, which is why calls stays at
        // 1 and there is no endless recursion.
        LuaState::ReportError("nested: " + error);
    });
    calls = 0;
    LuaState::ReportError("second");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("nested: second"));
}

TEST_F(LuaFixture, LooperCallsTheUpdateEntryOnlyWhileEnabled) {
    Run(R"(frames = 0 last = 0 function Update(dt, unscaled) frames = frames + 1 last = dt + unscaled end)");
    LuaLooper looper(*state);
    looper.Update(0.02f, 0.02f);
    // EnableInterUpdate starts off, so the first Update did not reach the script.
    EXPECT_EQ(state->GetValue("frames").AsInteger(), 0);
    looper.EnableInterUpdate = true;
    looper.Update(0.25f, 0.5f);
    looper.Update(0.25f, 0.5f);
    EXPECT_EQ(state->GetValue("frames").AsInteger(), 2);
    // 0.25 and 0.5 are exact in binary, so their sum survives the step from float to Lua's double
    // and can be compared with ==.
    EXPECT_EQ(state->GetValue("last").AsNumber(), 0.75);

    std::vector<std::string> errors;
    LuaState::SetExceptionCallback([&](const std::string& e) { errors.push_back(e); });
    Run("function Update() error('frame failed') end");
    // A script error goes to the exception callback instead of being thrown at the caller, and it
    // does not switch the looper off: two failing frames give two reports.
    looper.Update(0.02f, 0.02f);
    looper.Update(0.02f, 0.02f);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("frame failed"), std::string::npos);
    Run("Update = nil");
    looper.Update(0.02f, 0.02f); // missing entry: nothing
    EXPECT_EQ(errors.size(), 2u);
    state->Close();
    // The looper may outlive an open state; updating it then must neither throw nor crash.
    looper.Update(0.02f, 0.02f);
}

TEST_F(LuaFixture, PrintGoesToTheEngineLog) {
    Run(R"(print("shot", 3, 2.5, nil))");
    EXPECT_TRUE(log.Contains("shot\t3\t2.5\tnil"));
}

TEST_F(LuaFixture, BytesAndWideIntegersCrossExactly) {
    Run(R"(
        function echo(b) return b .. "\0\255" end
        function inc(x) return x + 1 end
        function pick(list) return list[#list] end
    )");
    // The zero bytes in the argument and the appended "\0\255" show that lengths are carried along
    // and strings are not cut at a terminator.
    auto echo = state->GetFunction("echo");
    EXPECT_EQ(echo->Invoke<std::vector<uint8_t>>(std::vector<uint8_t>{0x00, 0x41}),
              (std::vector<uint8_t>{0x00, 0x41, 0x00, 0xFF}));
    auto inc = state->GetFunction("inc");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through floating point
    // would change the result.
    EXPECT_EQ(inc->Invoke<int64_t>(int64_t{9007199254740993}), int64_t{9007199254740994});
    EXPECT_EQ(inc->Invoke<int64_t>(int64_t{-1000000007}), int64_t{-1000000006});
    EXPECT_THROW(inc->Invoke<int32_t>(int64_t{1} << 40), LuaException); // out of range, not wrapped
    auto pick = state->GetFunction("pick");
    EXPECT_EQ(pick->Invoke<std::string>(std::vector<std::string>{"a", "b", "ü"}), "ü");
}

namespace {

// Counts what the state's allocator holds while it lives: with Lua's own count beside
// it, what the state holds outside its objects (memory only a finalizer gives back).
struct CountingAllocator {
    // Saves the current allocator before installing Alloc with this object as its user data. The
    // state then holds this address, so the counter cannot be copied and must be destroyed before
    // the state closes.
    explicit CountingAllocator(lua_State* state) : L(state) {
        inner = lua_getallocf(L, &innerData);
        lua_setallocf(L, &Alloc, this);
    }
    ~CountingAllocator() { lua_setallocf(L, inner, innerData); }
    CountingAllocator(const CountingAllocator&) = delete;
    CountingAllocator& operator=(const CountingAllocator&) = delete;

    lua_State* L;
    lua_Alloc inner = nullptr;
    void* innerData = nullptr;
    // Net change in bytes since construction, not a total; freeing older blocks can take it below
    // zero.
    long long held = 0;

    static void* Alloc(void* ud, void* p, size_t osize, size_t nsize) {
        auto* self = static_cast<CountingAllocator*>(ud);
        void* r = self->inner(self->innerData, p, osize, nsize);
        // When p is null Lua passes a type tag in osize, not a size, so it must not be subtracted.
        long long before = p ? static_cast<long long>(osize) : 0;
        // Growing a block from 100 to 160 bytes adds 60. A failed request returns null and leaves
        // the old block in place, so held stays as it is.
        if (nsize == 0)
            self->held -= before;
        else if (r)
            self->held += static_cast<long long>(nsize) - before;
        return r;
    }
};

// Lua reports whole kilobytes and the remaining bytes separately: 2 and 100 make 2148.
long long LuaCount(lua_State* L) {
    return static_cast<long long>(lua_gc(L, LUA_GCCOUNT)) * 1024 + lua_gc(L, LUA_GCCOUNTB);
}

} // namespace

// Lua drops a to-be-closed slot's close or a finalizer that it would call at its C-stack
// limit, so the message handler and print must leave nothing for either, however deep:
// here errors handled and printed at every depth up to the limit (from a few starting
// depths), the collector stopped, each message long enough to need a grown buffer.
TEST_F(LuaFixture, TracebacksAtEveryDepthLeaveNothingForFinalizers) {
    CountingAllocator counter(L());
    lua_pushcfunction(L(), &Detail::Traceback);
    lua_setglobal(L(), "traceback");
    // A collection during the run could finalize a leftover buffer and hide it from the count.
    lua_gc(L(), LUA_GCSTOP);
    const long long count0 = LuaCount(L());
    // nest calls itself through xpcall until the limit stops it; on the way back each level
    // handles, prints and raises again. Cutting the text to 1500 characters before adding the
    // filler keeps messages long without letting them grow per level. from adds up to three pcalls
    // first, which shifts the point where the limit strikes.
    Run(R"(
        local filler = string.rep("!", 1500)
        local function nest()
            local _, e = xpcall(nest, traceback)
            e = string.sub(tostring(e), 1, 1500)
            print(e, filler)
            error(e .. filler, 0)
        end
        local function from(depth)
            if depth == 0 then return pcall(nest) end
            return select(2, pcall(from, depth - 1))
        end
        for depth = 0, 3 do
            local ok, e = from(depth)
            assert(not ok and e:find("stack traceback", 1, true), e)
        end
    )");
    // Lua's objects raise both figures equally and cancel out. If held grew by 5000 and Lua's
    // count by 3000, 2000 bytes would be sitting outside its objects.
    EXPECT_EQ(counter.held - (LuaCount(L()) - count0), 0);
    lua_gc(L(), LUA_GCRESTART);
}

namespace {

// Message handler giving { Lua's own traceback, ours } of the same error, at one level.
int BothTracebacks(lua_State* L) {
    // Level 1 leaves out this handler itself. Traceback is called as a plain C function, which
    // adds no Lua frame, so both texts describe the same stack.
    luaL_traceback(L, L, lua_tostring(L, 1), 1);
    Detail::Traceback(L);
    lua_createtable(L, 2, 0);
    // Moves the table below the two texts, giving message, table, Lua's, ours. Each rawseti then
    // pops the top: ours goes to slot 2, then Lua's to slot 1.
    lua_insert(L, -3);
    lua_rawseti(L, -3, 2);
    lua_rawseti(L, -2, 1);
    return 1;
}

} // namespace

TEST_F(LuaFixture, TracebackHasTheTextOfLuasOwn) {
    lua_pushcfunction(L(), &BothTracebacks);
    lua_setglobal(L(), "both");
    // The cases vary how a frame is named and how deep the stack is. The check inside the
    // coroutine stores its own result; the outer check around it succeeds with no value, so r is
    // nil and nothing is appended. That keeps results free of gaps, which the loop below relies
    // on.
    Run(R"lua(
        results = {}
        local function check(f, ...) local _, r = xpcall(f, both, ...) results[#results + 1] = r end
        function globalFails() error("plain") end
        local function viaLocal() globalFails() end
        local shelf = {}
        function shelf:method() viaLocal() end
        local function tail() return shelf:method() end
        local function deep(n) if n == 0 then error(string.rep("long ", 400)) end deep(n - 1) end
        check(tail)
        check(function() shelf:method() end)
        check(function() string.rep() end)
        for n = 15, 20 do check(deep, n) end -- around the first long stack
        check(deep, 40)
        check(function() coroutine.wrap(function() check(tail) end)() end)
        check(load("error('in a chunk')", "=chunk"))
    )lua");
    lua_getglobal(L(), "results");
    std::string all;
    for (lua_Integer i = 1; lua_rawgeti(L(), -1, i) == LUA_TTABLE; ++i) {
        lua_rawgeti(L(), -1, 1);
        lua_rawgeti(L(), -2, 2);
        // Copied because the pointer is valid just while the string stays on the stack, and the
        // pop below removes it.
        std::string lua = lua_tostring(L(), -2);
        EXPECT_EQ(std::string(lua_tostring(L(), -1)), lua) << "case " << i;
        all += lua;
        lua_pop(L(), 3);
    }
    // Removes the non-table value that ended the loop and the results table.
    lua_pop(L(), 2);
    // Equal texts prove little if a form never occurred, so this confirms that the cases produced
    // each of these parts.
    for (const char* part : {"function 'globalFails'", "method 'method'", "upvalue 'viaLocal'", "(...tail calls...)",
                             "function 'string.rep'", "(skipping ", "upvalue 'deep'", "main chunk"})
        EXPECT_NE(all.find(part), std::string::npos) << part << " not covered";
}
