/*
 * Gives scripts the analytics data sets, the manager that hands them out, and the page jump log.
 * Scripts reach a set through the manager's statics and then log or configure it directly; sets
 * from GetSet and GetGameEventSet are shared pointers, so the script becomes a co-owner.
 * Operations that need a live manager look it up on each call and give null or do nothing when
 * there is none.
 */
#include "services/lua/AnalyticsBinding.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/JsonUtil.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaValue.h"
#include "services/BigQueryDataSet.h"
#include "services/BigQueryLoggerManager.h"
#include "services/PageJumpBlog.h"

namespace {

using Velmo::Logger::BigQueryDataSet;
using Velmo::Logger::BigQueryLoggerManager;
using S = const std::string&;
using Set = std::shared_ptr<BigQueryDataSet>;

// A common parameter's value from a script: text, number or boolean.
Engine::Json ParamValue(const Lua::LuaValue& v) {
    // The value keeps its own type in the JSON. Integers are tested before doubles, so 3 is stored
    // as a whole number and 2.5 as a floating one. A value that matches none of the four tests,
    // such as a table, ends in the throw.
    if (auto b = v.GetIf<bool>())
        return *b;
    if (auto i = v.GetIf<int64_t>())
        return *i;
    if (auto d = v.GetIf<double>())
        return *d;
    if (auto s = v.GetIf<std::string>())
        return *s;
    throw Lua::LuaException("a common parameter's value must be a text, a number or a boolean");
}

// Looks the manager up anew on each call, so a script may ask before the manager exists and ask
// again later.
Set Default() {
    auto* m = BigQueryLoggerManager::Current();
    return m ? m->GetSet() : nullptr;
}

Set GameEvents() {
    auto* m = BigQueryLoggerManager::Current();
    return m ? m->GetGameEventSet() : nullptr;
}

} // namespace

void AnalyticsBinding::Bind(Lua::LuaState& state) {
    // Both AddCommonParam forms convert the value with ParamValue first, so an unsupported type
    // raises the error before the set is touched. LogCountSinceStartup is atomic and cannot be
    // copied, so load() hands the script the count at that moment.
    Lua::LuaClass<BigQueryDataSet>(state, "Velmo.Logger.BigQueryDataSet")
        .Method("LogDelay",
                [](BigQueryDataSet& s, S table, S json, bool autoFill) { s.LogDelay(table, json, autoFill); })
        .Method("LogImmediately",
                [](BigQueryDataSet& s, S table, S json, bool autoFill) { s.LogImmediately(table, json, autoFill); })
        .Method("AddCommonParam",
                [](BigQueryDataSet& s, S key, const Lua::LuaValue& v) { s.AddCommonParam(key, ParamValue(v)); })
        .Method("AddCommonParamObj",
                [](BigQueryDataSet& s, S key, const Lua::LuaValue& v) { s.AddCommonParamObj(key, ParamValue(v)); })
        .Method("RemoveCommonParam", &BigQueryDataSet::RemoveCommonParam)
        .Method("Flush", &BigQueryDataSet::Flush)
        .Method("SetDelayTime", &BigQueryDataSet::SetDelayTime)
        .Method("GetUrls", &BigQueryDataSet::GetUrls)
        .Method("SetUrls", [](BigQueryDataSet& s, std::vector<std::string> urls) { s.SetUrls(std::move(urls)); })
        .Property("LogCountSinceStartup", [](BigQueryDataSet& s) { return s.LogCountSinceStartup.load(); });

    // GetSet and GetGameEventSet are instance methods of the manager; the two helpers above turn
    // them into statics that also work without a manager.
    Lua::LuaClass<BigQueryLoggerManager>(state, "Velmo.Logger.BigQueryLoggerManager")
        .StaticMethod("GetSet", &Default)
        .StaticMethod("GetGameEventSet", &GameEvents)
        .StaticMethod("AddSet", [](S name, std::vector<std::string> urls,
                                   int delay) { return BigQueryLoggerManager::AddSet(name, std::move(urls), delay); })
        .StaticMethod("ClearSets", [] { BigQueryLoggerManager::ClearSets(); })
        .StaticMethod("SetAllSetsDelayTime", &BigQueryLoggerManager::SetAllSetsDelayTime)
        .StaticMethod("ResetUrlsAfterHotfix",
                      [] {
                          // Without a manager the call does nothing and raises no error, so a
                          // script need not check first.
                          if (auto* m = BigQueryLoggerManager::Current())
                              m->ResetUrlsAfterHotfix();
                      })
        .StaticMethod("SetSendDataOnPause", &BigQueryLoggerManager::SetSendDataOnPause)
        .StaticMethod("SetPauseFlushNotDelay", &BigQueryLoggerManager::SetPauseFlushNotDelay);

    // AppStartTime goes through a getter and a setter function, unlike the read-only
    // LogCountSinceStartup above.
    Lua::LuaClass<PageJumpBlog>(state, "PageJumpBlog")
        .StaticMethod("OnAppStart", &PageJumpBlog::OnAppStart)
        .StaticMethod("OnPush", &PageJumpBlog::OnPush)
        .StaticMethod("OnJump", &PageJumpBlog::OnJump)
        .StaticMethod("OnPop", &PageJumpBlog::OnPop)
        .StaticProperty("AppStartTime", &PageJumpBlog::AppStartTime, &PageJumpBlog::SetAppStartTime);
}
