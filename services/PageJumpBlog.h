#pragma once

// Page jumps of the start-up panel, the launcher and the scripts: a stack of open
// pages, and for each change a "page_jump" row (from page, to page, stay times,
// player and device facts) delayed-logged to the default analytics set.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/PageJumpBlogInfo.h"
#include "services/PageJumpInfo.h"

class PageJumpBlog {
public:
    static constexpr const char* TAG = "[PageJumpBlog]";
    static constexpr const char* TABLE_NAME = "page_jump";

    // Once only: the app's stay time counts from now; the stack is emptied.
    static void OnAppStart();
    // Opens page on top; the page already on top records nothing.
    static void OnPush(const std::string& page, const std::string& trigger, bool isAuto, const std::string& remark);
    // Replaces the top page (the same page: nothing); on an empty stack as OnPush.
    static void OnJump(const std::string& page, const std::string& trigger, bool isAuto, const std::string& remark);
    // Closes page when it is on top; anything else records nothing.
    static void OnPop(const std::string& page, const std::string& trigger, bool isAuto, const std::string& remark);

    static float AppStartTime() { return appStartTime; }
    static void SetAppStartTime(float time) { appStartTime = time; }

    // Facts the layers above provide: the frame-rate counter's frames per second and
    // the launcher's restart flag (none: 0).
    inline static std::function<int()> FrameRate;
    inline static std::function<bool()> IsRestart;

    // The names on the stack, bottom first.
    static std::vector<std::string> Pages();
    // The row of a jump as it is logged (tests read it).
    static PageJumpBlogInfo MakeRow(const PageJumpInfo* from, const PageJumpInfo* to, const std::string& trigger,
                                    bool isAuto, const std::string& remark);
    static void Reset();

private:
    static void Write(const PageJumpInfo* from, const PageJumpInfo* to, const std::string& trigger, bool isAuto,
                      const std::string& remark);

    inline static bool hasInit = false;
    inline static float appStartTime = 0.0f;
    inline static std::vector<PageJumpInfo> pageStack;
};
