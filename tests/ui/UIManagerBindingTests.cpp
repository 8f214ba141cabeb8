/*
 * Runs small scripts that define a uiEnum table and checks how ReadEnums turns it into C++ values:
 * two optional text tables and an optional count. A missing or unusable field becomes an empty
 * optional, while a script error during the lookup comes out as an exception.
 */
#include <climits>

#include <gtest/gtest.h>

#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaTable.h"
#include "ui/lua/UIManagerBinding.h"

namespace {

using Enums = UIManager::ScriptEnums;
using Table = UIManager::EnumTable;

struct EnumCase {
    const char* name;
    const char* script; // sets uiEnum
    // An empty optional means the field is absent or not a table; an empty Table means it is there
    // but has no entries.
    std::optional<Table> modules;
    std::optional<Table> components;
    // Fractions are cut off, so 12.9 gives 12, and numbers beyond int stop at its limits. NaN has
    // no nearest int and counts as absent.
    std::optional<int> max;
};

class ReadUIEnum : public ::testing::TestWithParam<EnumCase> {};

TEST_P(ReadUIEnum, KeepsTablesAsTextAndTheCountInRange) {
    const EnumCase& c = GetParam();
    Lua::LuaState state;
    state.DoString(c.script);
    auto uiEnum = state.GetTable("uiEnum");
    // This is an ASSERT because the table is dereferenced next.
    ASSERT_TRUE(uiEnum);
    const Enums e = UIManagerBinding::ReadEnums(*uiEnum);
    EXPECT_EQ(e.UIModuleEnum, c.modules);
    EXPECT_EQ(e.UIComponetEnum, c.components);
    EXPECT_EQ(e.MaxModuleSaveCount, c.max);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadUIEnum,
    ::testing::Values(
        EnumCase{"Shipped", "uiEnum = {UIModuleEnum = {}, UIComponetEnum = {}, MAX_MODULE_SAVE_COUNT = 100}", Table{},
                 Table{}, 100},
        // Number keys and values become text; tables, booleans and functions are skipped.
        EnumCase{"MixedEntries",
                 "uiEnum = {UIModuleEnum = {Login = 'UILogin', [3] = 7, Half = 2.5, Bad = {}, B = true, "
                 "F = print}, UIComponetEnum = 'not a table', MAX_MODULE_SAVE_COUNT = 12.9}",
                 Table{{"Login", "UILogin"}, {"3", "7"}, {"Half", "2.5"}}, std::nullopt, 12},
        EnumCase{"NothingThere", "uiEnum = {}", std::nullopt, std::nullopt, std::nullopt},
        EnumCase{"NaNCount", "uiEnum = {MAX_MODULE_SAVE_COUNT = 0/0}", std::nullopt, std::nullopt, std::nullopt},
        EnumCase{"HugeCount", "uiEnum = {MAX_MODULE_SAVE_COUNT = 1e300}", std::nullopt, std::nullopt, INT_MAX},
        EnumCase{"NegativeHugeCount", "uiEnum = {MAX_MODULE_SAVE_COUNT = -math.huge}", std::nullopt, std::nullopt,
                 INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadUIEnumErrors, AFailingMetamethodIsAScriptError) {
    Lua::LuaState state;
    // The table is empty, so the first field lookup falls through to __index and raises the error
    // inside ReadEnums.
    state.DoString("uiEnum = setmetatable({}, {__index = function() error('boom') end})");
    auto uiEnum = state.GetTable("uiEnum");
    ASSERT_TRUE(uiEnum);
    EXPECT_THROW(UIManagerBinding::ReadEnums(*uiEnum), Lua::LuaException);
}

} // namespace
