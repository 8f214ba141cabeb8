#pragma once

// Page jumps for game code: its own stack of open pages and a compact "page_jump" row
// per change (with the custom members set so far) in the default analytics set.
// Closes and switches that do not match the top page are logged as errors and change
// nothing. Main thread.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/JsonUtil.h"

namespace Velmo::Logger {

struct PageJumpHelper {
    static constexpr const char* PAGE_JUMP_TABLE_NAME = "page_jump";
    static constexpr const char* CURRENT_PAGE = "current_Page";
    static constexpr const char* NEXT_PAGE = "next_Page";
    static constexpr const char* TRIGGER = "trigger";
    static constexpr const char* STAY_APP_TIME = "stay_app_time";
    static constexpr const char* STAY_PAGE_TIME = "stay_page_time";
    static constexpr const char* PAGE_INDEX = "page_index";

    static void ShowPage(const std::string& pageName, const std::string& trigger);
    static void ClosePage(const std::string& pageName, const std::string& trigger);
    static void SwitchPage(const std::string& pageFrom, const std::string& pageTo, const std::string& trigger);
    static void CloseAllPage();
    // Sets or replaces a member added to every later row.
    static void SetCustomValue(const std::string& key, const Engine::Json& value);
    static void ResetAppStartTime();

    static const std::vector<std::string>& Pages() { return _pageStack; }
    static void Reset();

private:
    static bool FindDataSet();
    static void Write(const std::string& current, const std::string& next, const std::string& trigger,
                      int stayPageTime);

    inline static std::vector<std::string> _pageStack;
    inline static std::vector<float> _inStackTime;
    inline static int _index = 0;
    inline static float _startAppTime = 0.0f;
    inline static std::vector<std::string> _customKey;
    inline static std::vector<Engine::Json> _customValue;
    inline static std::map<std::string, std::size_t> _customParamsIndexDict;
};

} // namespace Velmo::Logger
