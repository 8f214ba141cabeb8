/*
 * Tracks the open pages in static state and turns each effective change into one analytics row.
 * OnPush, OnJump and OnPop alter the stack first, then pass the page left and the page entered to
 * Write, which has MakeRow gather the facts and queues the JSON. Because the stack changes before
 * the logger is looked up, tracking goes on while there is no data set, and just the rows of that
 * time are dropped. Stay times are differences of Engine::Time::time(), so the app's start time
 * has to come from that clock too.
 */
#include "services/PageJumpBlog.h"

#include "core/Lua/LuaStateManager.h"
#include "core/Tools/PlayerPrefsManager.h"
#include "core/Tools/SystemInfoHelper.h"
#include "core/native/NativeUtils.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Time.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaState.h"
#include "services/BigQueryLoggerManager.h"

namespace {

// An int result of a script function; 0 without scripts, without the function or on
// a script error.
int ScriptInt(Lua::LuaState* lua, const char* name) {
    // A script exception ends here, so it costs one column and does not travel through MakeRow
    // into the page change that caused the row.
    try {
        if (auto f = lua->GetFunction(name, false))
            return f->Invoke<int>();
    } catch (const std::exception&) {
    }
    return 0;
}

} // namespace

void PageJumpBlog::OnAppStart() {
    // A second call must not empty a stack that already holds open pages; Reset lifts this guard.
    if (hasInit)
        return;
    appStartTime = Engine::Time::time();
    pageStack.clear();
    hasInit = true;
}

void PageJumpBlog::OnPush(const std::string& page, const std::string& trigger, bool isAuto, const std::string& remark) {
    if (!pageStack.empty() && pageStack.back().pageName == page)
        return;
    // The old top is copied before emplace_back, since growing the vector may move its elements
    // and leave a pointer to the old top dangling. It stays empty for the first page, which gives
    // Write a null from.
    std::optional<PageJumpInfo> from;
    if (!pageStack.empty())
        from = pageStack.back();
    pageStack.emplace_back(page, Engine::Time::time());
    Write(from ? &*from : nullptr, &pageStack.back(), trigger, isAuto, remark);
}

void PageJumpBlog::OnJump(const std::string& page, const std::string& trigger, bool isAuto, const std::string& remark) {
    if (pageStack.empty()) {
        OnPush(page, trigger, isAuto, remark);
        return;
    }
    if (pageStack.back().pageName == page)
        return;
    // Copied because the next line overwrites this slot. The depth stays the same: with A, B open,
    // a jump to C leaves A, C and logs B to C.
    const PageJumpInfo from = pageStack.back();
    pageStack.back() = PageJumpInfo(page, Engine::Time::time());
    Write(&from, &pageStack.back(), trigger, isAuto, remark);
}

void PageJumpBlog::OnPop(const std::string& page, const std::string& trigger, bool isAuto, const std::string& remark) {
    if (pageStack.empty() || pageStack.back().pageName != page)
        return;
    // The copy outlives pop_back. With A, B open, popping B logs B to A; popping the last page
    // passes a null to, which becomes an empty next_page.
    const PageJumpInfo from = pageStack.back();
    pageStack.pop_back();
    Write(&from, pageStack.empty() ? nullptr : &pageStack.back(), trigger, isAuto, remark);
}

std::vector<std::string> PageJumpBlog::Pages() {
    std::vector<std::string> names;
    for (const auto& p : pageStack)
        names.push_back(p.pageName);
    return names;
}

PageJumpBlogInfo PageJumpBlog::MakeRow(const PageJumpInfo* from, const PageJumpInfo* to, const std::string& trigger,
                                       bool isAuto, const std::string& remark) {
    using Velmo::Core::Tools::PlayerPrefsManager;
    using Velmo::Core::Tools::SystemInfoHelper;
    namespace Native = Velmo::Core::NativeUtils;
    const float now = Engine::Time::time();
    PageJumpBlogInfo r;
    r.current_page = from ? from->pageName : "";
    r.next_page = to ? to->pageName : "";
    // The cast cuts off the fraction: a start at 88.0 and a jump at 100.9 give 12.
    r.stay_app_time = int(now - appStartTime);
    // Counts from when the page was opened, including time spent under other pages: A opened at
    // 10, covered by B from 15 to 40 and closed at 45 reports 35.
    r.stay_page_time = from ? int(now - from->startTime) : 0;
    r.jump_mode = isAuto ? 1 : 0;
    r.trigger = trigger;
    r.remark = remark;
    r.user_id = PlayerPrefsManager::GetString("User_ID", "");
    r.device_id = SystemInfoHelper::GetDeviceCode();
    r.country = PlayerPrefsManager::GetString("country", "");
    r.language = PlayerPrefsManager::GetString("language", "");
    r.platform = std::to_string(SystemInfoHelper::GetPlatform());
    r.operating_system = SystemInfoHelper::GetOperatingSystem();
    r.model = SystemInfoHelper::GetDeviceModel();
    r.version_code = SystemInfoHelper::GetVersionCode();
    r.build_version = SystemInfoHelper::GetApplicationVersion();
    r.classify = PlayerPrefsManager::GetInt("user_classify", 0);
    // Calling an empty std::function throws, so the hook is tested first, as is IsRestart below.
    r.frame_count = FrameRate ? FrameRate() : 0;
    r.trophy = 0;
    r.country2 = Native::NativeUtils::GetCountryCode();
    r.level = PlayerPrefsManager::GetInt("USER_LEVEL", 0);
    r.appsflyer_id = SystemInfoHelper::GetAppsflyerID();
    r.idfa = Native::NativeUtils::GetDeviceIdfa();
    r.is_restart = IsRestart && IsRestart() ? 1 : 0;
    // Without a live script state, coin, diamond and ctime keep their initial 0.
    auto* manager = Voru::Game::LuaStateManager::Current();
    if (Lua::LuaState* lua = manager ? manager->LiveState() : nullptr) {
        r.coin = ScriptInt(lua, "ServerDataUtils.GetCoins");
        r.diamond = ScriptInt(lua, "ServerDataUtils.GetDiamonds");
        r.ctime = ScriptInt(lua, "TimeManager.CurrentServerTime");
    }
    // Zero means that no server time was obtained, so the device clock stands in. The division
    // comes before the cast because a current millisecond count does not fit a 32-bit int.
    if (r.ctime == 0)
        r.ctime = int(Engine::DateTime::UnixTimeMilliseconds() / 1000);
    return r;
}

void PageJumpBlog::Write(const PageJumpInfo* from, const PageJumpInfo* to, const std::string& trigger, bool isAuto,
                         const std::string& remark) {
    auto* manager = Velmo::Logger::BigQueryLoggerManager::Current();
    // Checked before MakeRow, so no script calls or device queries are spent on a row that has
    // nowhere to go.
    if (!manager || !manager->GetSet())
        return;
    const PageJumpBlogInfo row = MakeRow(from, to, trigger, isAuto, remark);
    manager->GetSet()->LogDelay(TABLE_NAME, Engine::JsonUtil::Dump(Engine::JsonMembers::ToJson(row)), true);
}

// Allows OnAppStart to take effect again; the FrameRate and IsRestart hooks stay installed.
void PageJumpBlog::Reset() {
    hasInit = false;
    appStartTime = 0.0f;
    pageStack.clear();
}
