#pragma once

// Script binding of the analytics:
//   Velmo.Logger.BigQueryLoggerManager  statics on the registered manager: GetSet,
//                       GetGameEventSet (nil without the manager), AddSet(name, urls,
//                       delay), ClearSets, SetAllSetsDelayTime, ResetUrlsAfterHotfix,
//                       SetSendDataOnPause, SetPauseFlushNotDelay;
//   Velmo.Logger.BigQueryDataSet  LogDelay and LogImmediately(table, json text,
//                       autoFill), AddCommonParam / AddCommonParamObj(key, text, number
//                       or boolean), RemoveCommonParam, Flush, SetDelayTime, GetUrls,
//                       SetUrls, LogCountSinceStartup (read). A set a script holds stays
//                       alive while it does;
//   PageJumpBlog        OnAppStart, OnPush, OnJump, OnPop (page, trigger, isAuto, remark),
//                       AppStartTime (read and write).

namespace Lua {
class LuaState;
}

struct AnalyticsBinding {
    static void Bind(Lua::LuaState& state);
};
