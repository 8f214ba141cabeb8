/*
 * Runs Lua snippets against the physics bindings and checks the results from both sides, with
 * asserts inside the script and gtest expectations on the C++ objects. A shared fixture binds the
 * static parameters and the singleton into a new Lua state for each test. Since those parameters
 * and the singleton's seed outlive a test, the fixture puts them back around each one. The cases
 * cover parameter access, the parameter text form, random numbers, shots, motion steps and the
 * table layout text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/lua/PhysicsBinding.h"
#include "physics/lua/PhysicsStaticParamsBinding.h"
#include "physics/lua/TableDataControllerBinding.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/lua/LuaState.h"

using Voru::Core::Physics::Physics;
using Voru::Core::Physics::PhysicsStaticParams;

namespace {

class PhysicsScript : public ::testing::Test {
protected:
    // Defaults are restored before a test as well as after it, because the tests compare against
    // exact default values.
    void SetUp() override {
        PhysicsStaticParams::ResetToDefaults();
        Voru::Core::Physics::PhysicsStaticParamsBinding::Bind(state);
        Voru::Core::Physics::PhysicsBinding::Bind(state);
        state.DoString("P = Voru.Core.Physics.PhysicsStaticParams Physics = Voru.Core.Physics.Physics");
        // Taken after the binding calls and the setup chunk, so TearDown measures only what the
        // test body leaves on the Lua stack.
        top0 = lua_gettop(state.L());
        savedSeed = Physics::Instance().getSeed();
    }
    void TearDown() override {
        // A test must pop whatever it pushes; a binding that leaves one stray value makes the
        // heights differ here.
        EXPECT_EQ(lua_gettop(state.L()), top0);
        PhysicsStaticParams::ResetToDefaults();
        Physics::Instance().setSeed(savedSeed);
    }

    // Declared before the Lua state, so the capture already exists when the state is built and is
    // destroyed after it.
    Engine::Debug::Capture log;
    Lua::LuaState state;
    int top0 = 0;
    std::int64_t savedSeed = 0;
};

} // namespace

TEST_F(PhysicsScript, ScriptReadsAndSetsBallRadius) {
    // The radius is a float widened to a Lua double, so it is compared with the decimal literal
    // within a tolerance.
    state.DoString(R"(
        assert(math.abs(P.BallRadius - 0.031307694) < 1e-9, tostring(P.BallRadius))
        P.BallRadius = 0.03429
    )");
    EXPECT_EQ(PhysicsStaticParams::BallRadius, 0.03429f);
    // 0.000980172 is about 0.031307694 squared, the default radius; the new radius would give
    // about 0.001176.
    EXPECT_EQ(PhysicsStaticParams::r_2, 0.000980172f); // nothing is recomputed
}

TEST_F(PhysicsScript, EveryFieldOfTheTextFormReadsAndWritesFromScripts) {
    auto before = nlohmann::ordered_json::parse(PhysicsStaticParams::ParamsToString());
    // Ties the text form to FieldCount, so a field missing from the text stops the test instead of
    // being skipped by the loop.
    ASSERT_EQ(static_cast<int>(before.size()), PhysicsStaticParams::FieldCount);
    const std::set<std::string> constants = {"OriPhysicsBallRadius", "BallMass", "g"};
    for (const auto& [name, value] : before.items()) {
        SCOPED_TRACE(name);
        state.SetGlobal("name", name);
        if (value.is_array()) {
            // Lua counts from 1, so t[16] is the element checked below as index 15. The whole
            // table is assigned back to exercise the array setter.
            state.DoString("local t = P[name] assert(#t == 16) t[16] = 7 P[name] = t");
        } else if (value.is_boolean()) {
            state.DoString("assert(P[name] == false) P[name] = true");
        } else if (constants.count(name)) {
            // The write goes through pcall so that the error can be inspected. In the pattern, %-
            // stands for a plain hyphen, which Lua would otherwise read as a repetition.
            state.DoString(R"(
                assert(type(P[name]) == "number")
                local ok, err = pcall(function() P[name] = 1 end)
                assert(not ok and err:find("read%-only"), err)
            )");
        } else {
            // Read back exactly (floats widen to the same double), then set: ints + 3, floats + 0.5.
            state.SetGlobal("expected", value.get<float>());
            state.DoString("assert(P[name] == expected, tostring(P[name])) P[name] = P[name] + (math.type(P[name]) == "
                           "'integer' and 3 or 0.5)");
        }
    }
    // Read only once all the writes are done, so a setter that overwrote an earlier field shows up
    // too.
    auto after = nlohmann::ordered_json::parse(PhysicsStaticParams::ParamsToString());
    // Branches follow the types in the old text. Constants are tested before numbers, since they
    // must be unchanged rather than shifted.
    for (const auto& [name, value] : before.items()) {
        SCOPED_TRACE(name);
        if (value.is_array())
            EXPECT_EQ(after[name][15], 7.0);
        else if (value.is_boolean())
            EXPECT_EQ(after[name], true);
        else if (constants.count(name))
            EXPECT_EQ(after[name], value);
        else if (value.is_number_integer())
            EXPECT_EQ(after[name].get<long>(), value.get<long>() + 3);
        else
            EXPECT_EQ(after[name].get<float>(), value.get<float>() + 0.5f);
    }
}

TEST_F(PhysicsScript, TextFormOperationsAndTheirErrors) {
    // The text is taken before the radius becomes 1, so loading it must bring the old radius back.
    // "[1, 2]" is valid JSON but not an object with named fields, and its error has to name the
    // function.
    state.DoString(R"(
        local text = P.ParamsToString()
        P.BallRadius = 1
        P.LogToParams(text)
        assert(math.abs(P.BallRadius - 0.031307694) < 1e-9)
        local ok, err = pcall(P.LogToParams, "[1, 2]")
        assert(not ok and err:find("LogToParams"), err)
    )");
    EXPECT_TRUE(log.Contains("Replay params : "));
}

TEST_F(PhysicsScript, GeneratorAndStrikeThroughTheSingleton) {
    // The expected seeds fit next = seed * 10009 + 7: 1 gives 10016, and 10016 gives 100250151.
    // For getRandNow the Lua number subtype picks the kind of draw, so 0 and 0.0 are not
    // interchangeable here.
    state.DoString(R"(
        local phy = Physics.Instance
        assert(rawequal(phy, Physics.Instance), "one userdata for the singleton")
        phy:setSeed(1)
        phy:rand()
        assert(phy:getSeed() == 10016)
        phy:rand()
        assert(phy.randNow == 100250151)
        phy:setSeed(5)
        local i = phy:getRandNow(0, 10)
        assert(math.type(i) == "integer", "integer arguments draw an integer")
        local f = phy:getRandNow(0.0, 1.0)
        assert(math.type(f) == "float" and f >= 0 and f < 1, "float arguments draw a float")
        assert(phy:getSeed() == 5, "look-ahead does not advance")
    )");

    Physics& p = Physics::Instance();
    Engine::float3 v{}, w{};
    // The direct C++ call supplies the reference velocity through its output arguments. The script
    // passes nil in those two places and receives the vectors as return values, which must match
    // exactly.
    p.Shot(1000.0f, 0.0f, 0.0f, 0.0f, {1.0f, 0.0f}, 0.0f, v, w, 0.0f);
    state.SetGlobal("expected", v);
    state.DoString(R"(
        local v, w = Physics.Instance:Shot(1000, 0, 0, 0, { x = 1, y = 0 }, 0, nil, nil, 0)
        assert(v.x == expected.x and v.y == expected.y and v.z == expected.z)
        assert(v.z > 0 and v.x == 0, "moves along +z")
        assert(w.y == 0, "no side spin")
    )");
}

TEST_F(PhysicsScript, FreeMotionStepReturnsItsReferenceValues) {
    // Reference parameters come back as multiple results. Index 0 is rejected while the arrays are
    // empty but accepted once each holds one element; that element is position[1] in Lua, where
    // the x = 5 passed in turns up. The nil argument comes back as a nil view.
    state.DoString(R"(
        local phy = Physics.Instance
        local pos, v, w, rot, moveDis = phy:NormalPhysics({ x = 0, y = 0, z = 0 }, { x = 0, y = 0, z = 0 },
            { x = 0, y = 0, z = 0 }, { x = 0, y = 0, z = 0, w = 1 }, 0, 0.02, true, 0)
        assert(pos.x == 0 and v.z == 0 and moveDis == 0 and rot.w == 1, "a ball at rest stays at rest")
        local ok, err = pcall(phy.AdvancePhysics, phy, 0, 0, 0, 0, 0, 0, 0, { x = 0, y = 0, z = 0 },
            { x = 0, y = 0, z = 0 }, { x = 0, y = 0, z = 0 }, { x = 0, y = 0, z = 0 }, nil, {}, {}, {}, 0)
        assert(not ok and err:find("index i = 0 is outside"), err)
        local t, w2, v2, p2, view, position = phy:AdvancePhysics(0, 1, 0, 0, 0, 0, 0, { x = 0, y = 0, z = 0 },
            { x = 0, y = 0, z = 0 }, { x = 0, y = 0, z = 0 }, { x = 5, y = 0, z = 0 }, nil,
            { { x = 0, y = 0, z = 0 } }, { { x = 0, y = 0, z = 0 } }, { { x = 0, y = 0, z = 0 } }, 0)
        assert(t == 1 and p2.x == 1 and position[1].x == 5 and view == nil)
    )");
}

TEST_F(PhysicsScript, ScriptsHandOverTheTableLayoutText) {
    using Voru::Core::Physics::TableDataController;
    // A copy by value, because the fixture does not restore the table layouts.
    const auto saved = TableDataController::TableConfigData;
    Voru::Core::Physics::TableDataControllerBinding::Bind(state);
    // Assigning the string parses it at once, so bad text raises an error at the assignment. Both
    // the failing write and the forbidden read are wrapped in functions because pcall needs
    // something to call.
    state.DoString(R"(
        local T = Voru.Core.Physics.TableDataController
        T.TableConfigStr = '{"TableDatas": [{"ID": 3, "TablePrefabName": "Club"}]}'
        local ok, err = pcall(function() T.TableConfigStr = '{"TableDatas": 1}' end)
        assert(not ok and err:find("TableDatas"), err)
        ok, err = pcall(function() return T.TableConfigStr end)
        assert(not ok and err:find("write%-only"), err)
    )");
    // The bad text left the layouts of the good one.
    ASSERT_EQ(TableDataController::TableConfigData.TableDatas.size(), 1u);
    EXPECT_EQ(TableDataController::TableConfigData.TableDatas[0].ID, 3);
    EXPECT_EQ(TableDataController::TableConfigData.TableDatas[0].TablePrefabName, "Club");
    TableDataController::TableConfigData = saved;
}
