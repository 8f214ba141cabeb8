/*
 * Holds a second set of constant key texts, some of which equal texts in PlayerPrefHelper and so
 * reach the same entries. Compare the texts rather than the names before adding or changing a key.
 */
#pragma once

// Preference keys that native code and the scripts share.

namespace Velmo::Core::Tools {

struct PlayerPrefsKey {
    static constexpr const char* B_IN_GAME = "ingame";
    static constexpr const char* LAST_IN_ROOM_TIME = "lastinroomtime";
    static constexpr const char* COUNTRY = "country";
    static constexpr const char* LANGUAGE = "language";
    static constexpr const char* USER_CLASSIFY = "user_classify";
    // Same text as PlayerPrefHelper::UserID, so writing it also changes the prefix that
    // PlayerPrefsManager gives per-user keys.
    static constexpr const char* USER_ID = "User_ID";
    // This and the next key differ in text from PlayerPrefHelper's "SOUND_SWITCH" and
    // "BGM_SWITCH", so a value saved under one form is not found under the other.
    static constexpr const char* SOUND_SWITCH = "soundswitch";
    static constexpr const char* BGM_SWITCH = "bgmswitch";
    static constexpr const char* BAN_CHAT = "banchat";
    static constexpr const char* NEW_BEE = "newbee";
    static constexpr const char* FIREBASE_TOKEN = "FIREBASE_TOKEN";
    static constexpr const char* FIREBASE_TOKEN_UPLOADED = "FIREBASE_TOKEN_UPLOADED";
    static constexpr const char* USE_PLAYER_IO = "usePlayerIO";
    static constexpr const char* CAMPAIGN = "CAMPAIGN";
    static constexpr const char* USER_LEVEL = "USER_LEVEL";
    // Shares its entry with PlayerPrefHelper::DevideCode.
    static constexpr const char* DEVICE_CODE = "DEVICE_CODE";
    static constexpr const char* NEW_DEVICE = "NEW_DEVICE";
    static constexpr const char* DEVICE_LOGIN_FB = "DEVICE_LOGIN_FB";
    static constexpr const char* FB_USER_ID = "FB_USER_ID";
    static constexpr const char* NEED_RECALL_COIN = "NEED_RECALL_COIN";
    static constexpr const char* FB_TIP_POPUP_TIME = "FB_TIP_POPUP_TIME";
    static constexpr const char* USER_GAME_LEVEL = "USER_GAME_LEVEL";
    static constexpr const char* INVITED_FRIENDS_LIST = "INVITED_FRIENDS_LIST";
    static constexpr const char* CLEAR_ALL_LOCAL_DATA = "CLEAR_ALL_LOCAL_DATA";
    static constexpr const char* ADJUST_FRAME_TIMES = "ADJUST_FRAME_TIMES";
    static constexpr const char* ADJUST_FRAME_LAST_VALUE = "ADJUST_FRAME_LAST_VALUE";
    // Mixed case, unlike its neighbours; the text has to be kept exactly for saved values to be
    // found.
    static constexpr const char* FIRST_INSTALL_DATE = "FirstInstallDate";
    static constexpr const char* MAIL_DATA = "mailData";
    static constexpr const char* CAMPAIGN_ID = "CAMPAIGN_ID";
};

} // namespace Velmo::Core::Tools
