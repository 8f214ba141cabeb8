#pragma once

// The static entry to analytics for the scripts and game code: one switch per back
// end, the event-name constants, the fix-log records of the analytics logger (table
// "fixlog_02") and the attribution ad-revenue record. Every call is guarded: a
// failing service is never reported to the caller.

#include <cstdint>
#include <string>
#include <vector>

#include "services/ads/IntegrationType.h"

class LogHelper {
public:
    static constexpr const char* FIX_LOG_TABLE = "fixlog_02";
    static constexpr std::size_t MAX_VALUE_LENGTH = 2048;
    inline static bool EnableFacebookLog = true;
    inline static bool EnableFirebaseLog = true;
    inline static bool EnableAppsflyerLog = true;

    static constexpr const char* DISCONNECTION = "DISCONNECTION_IN_GAME";
    static constexpr const char* USER_DATA_MISSING = "USER_DATA_MISSING";
    static constexpr const char* PLAYER_JOIN_ROOM_MULTIPLE = "PLAYER_JOIN_ROOM_MULTIPLE";
    static constexpr const char* ROOM_IS_FULL = "ROOM_IS_FULL";
    static constexpr const char* READ_AI_DATA_ERROR = "READ_AI_DATA_ERROR";
    static constexpr const char* CLIENT_EXIT_GAME_OVER = "CLIENT_EXIT_GAME_OVER";
    static constexpr const char* CLIENT_EXIT_GAME_NOT_INIT = "CLIENT_EXIT_GAME_NOT_INIT";
    static constexpr const char* SOMEONE_NOT_JOIN_ROOM = "SOMEONE_NOT_JOIN_ROOM";
    static constexpr const char* REMATCH_FAILD = "REMATCH_FAILD";
    static constexpr const char* POST_GAME_RESULT_FAILD = "POST_GAME_RESULT_FAILD";
    static constexpr const char* POST_GAME_RESULT_AND_CLOSE_ROOM = "POST_GAME_RESULT_AND_CLOSE_ROOM";
    static constexpr const char* RECONNECT_BUT_GAME_IS_OVER = "RECONNECT_BUT_GAME_IS_OVER";
    static constexpr const char* DRAW_GET_SCENE_ERROR = "DRAW_GET_SCENE_ERROR";
    static constexpr const char* DRAW_GET_AI_ERROR = "DRAW_GET_AI_ERROR";
    static constexpr const char* WEB_LOGIN_FAILD = "WEB_LOGIN_FAILD";
    static constexpr const char* HOT_UPDATE_FAILD = "HOT_UPDATE_FAILD";
    static constexpr const char* JOIN_ROOM = "JOIN_ROOM";
    static constexpr const char* USE_DIAMONDS = "USE_DIAMONDS";
    static constexpr const char* REWARD_VIDEO = "REWARD_VIDEO";
    static constexpr const char* REWARD_REQUEST = "REWARD_REQUEST";
    static constexpr const char* REWARD_SHOW = "REWARD_SHOW";
    static constexpr const char* REWARD_FINISH = "REWARD_FINISH";
    static constexpr const char* CHOOSE_BALL_IN_GAME = "CHOOSE_BALL_IN_GAME";
    static constexpr const char* BI_PLAYERID = "playerid";
    static constexpr const char* GAME_RESULT_WIN_OR_LOSE = "GAME_RESULT_WIN_OR_LOSE";
    static constexpr const char* PLAY_WITH_AI = "PLAY_WITH_AI";
    static constexpr const char* AI_WIN = "AI_WIN";
    static constexpr const char* PLAYER_WIN = "PLAYER_WIN";
    static constexpr const char* GAME_COUNT = "GAME_COUNT";
    static constexpr const char* PLAY_WITH_PLAYER = "PLAY_WITH_PLAYER";
    static constexpr const char* TOUR = "TOUR";
    static constexpr const char* TOUR_RESULT = "TOUR_RESULT";
    static constexpr const char* SCENE_FILE_ERROR = "SCENE_FILE_ERROR";

    // Firebase switch.
    static void SetUserId(const std::string& uid);
    static void FirebaseSetUserProperty(const std::string& key, const std::string& value);
    static void LogKeyValueDic(const std::string& eventName, const std::string& key, const std::string& value);
    static void LogFabricEvent(const std::string& eventName, const std::string& key, const std::string& value);
    static void LogFirebaseEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue);
    static void LogFirebaseEvent(const std::string& value);
    static void LogFirebaseValueEvent(const std::string& eventName, double eventValue, const std::string& currency);
    // Facebook switch.
    static void LogFacebookEvent(const std::string& eventName);
    static void LogFacebookEvent(const std::string& key, float num);
    // Sent directly: no switch, no consent, no initialised check.
    static void LogFacebookUnlockEvent(const std::string& description);
    static void LogStringEvent(const std::string&) {}
    // No switch; ignored without a name.
    static void LogAppsflyerEvent(const std::string& eventName);

    // value is cut to 2048 characters; never throws.
    static void LogFixLogOnBigQuery(const std::string& event, const std::string& key, const std::string& value);

    // One attribution event mapping keys[i] to values[i]; ignored without a name or
    // when the lists differ in length.
    static void LogAppsflyerEvent(const std::string& eventName, const std::vector<std::string>& keys,
                                  const std::vector<std::string>& values);
    // An attribution ad-revenue record for the mediation network the adapter names
    // (nothing for an empty or unknown adapter); revenue = valueMicros / 1,000,000.
    static void LogAppsFlyerAdRevenue(const std::string& adapter, std::int64_t valueMicros, const std::string& currency,
                                      Velmo::Ads::Base::IntegrationType integration);
};
