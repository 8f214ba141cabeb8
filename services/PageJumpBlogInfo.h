/*
 * Carries the facts of one page jump and, through Members, ties each field to its JSON key, so
 * that the serialiser can write the row without code of its own for this type.
 */
#pragma once

// A page-jump row of the start-up panel, the launcher and the scripts, written as a
// JSON object with its members in this order.

#include <string>
#include <tuple>

#include "platform/engine/JsonMembers.h"

struct PageJumpBlogInfo {
    std::string current_page;
    std::string next_page;
    // Whole seconds, as is stay_page_time, which is 0 when no page was left.
    int stay_app_time = 0;
    int stay_page_time = 0;
    // 1 for an automatic jump, 0 otherwise.
    int jump_mode = 0;
    std::string trigger;
    std::string remark;
    std::string user_id;
    std::string device_id;
    // Comes from the stored preferences, while country2 is asked of the native layer; the two can
    // differ.
    std::string country;
    std::string language;
    std::string platform;
    std::string operating_system;
    std::string model;
    std::string version_code;
    std::string build_version;
    int classify = 0;
    int frame_count = 0;
    // MakeRow sets this to 0 in every row.
    int trophy = 0;
    int coin = 0;
    int diamond = 0;
    // The scripts' server time, or the device's Unix time in seconds when that yields 0.
    int ctime = 0;
    std::string appsflyer_id;
    int level = 0;
    std::string country2;
    std::string idfa;
    int is_restart = 0;

    // A new field needs an entry here as well, or it does not reach the row. The strings are the
    // logged keys, so renaming a C++ field alone leaves the table's column names unchanged.
    static auto Members() {
        using I = PageJumpBlogInfo;
        return std::make_tuple(
            Engine::Member("current_page", &I::current_page), Engine::Member("next_page", &I::next_page),
            Engine::Member("stay_app_time", &I::stay_app_time), Engine::Member("stay_page_time", &I::stay_page_time),
            Engine::Member("jump_mode", &I::jump_mode), Engine::Member("trigger", &I::trigger),
            Engine::Member("remark", &I::remark), Engine::Member("user_id", &I::user_id),
            Engine::Member("device_id", &I::device_id), Engine::Member("country", &I::country),
            Engine::Member("language", &I::language), Engine::Member("platform", &I::platform),
            Engine::Member("operating_system", &I::operating_system), Engine::Member("model", &I::model),
            Engine::Member("version_code", &I::version_code), Engine::Member("build_version", &I::build_version),
            Engine::Member("classify", &I::classify), Engine::Member("frame_count", &I::frame_count),
            Engine::Member("trophy", &I::trophy), Engine::Member("coin", &I::coin),
            Engine::Member("diamond", &I::diamond), Engine::Member("ctime", &I::ctime),
            Engine::Member("appsflyer_id", &I::appsflyer_id), Engine::Member("level", &I::level),
            Engine::Member("country2", &I::country2), Engine::Member("idfa", &I::idfa),
            Engine::Member("is_restart", &I::is_restart));
    }
};
