/*
 * Holds constant key texts only; the text, not the constant's name, selects the stored entry, so
 * changing one cuts off values already saved under it.
 */
#pragma once

// Preference keys of the framework, as the scripts read them.

namespace Velmo::Core::Tools {

struct PlayerPrefHelper {
    static constexpr const char* GameToken = "Game_Token";
    static constexpr const char* CountryCode = "Country_Code";
    static constexpr const char* CountryName = "Country_Name";
    static constexpr const char* CityName = "City_Name";
    static constexpr const char* CurrentIP = "Saved_IP";
    static constexpr const char* Subdivision = "Subdivision";
    static constexpr const char* HotfixVersion = "hot_version";
    // PlayerPrefsManager::UserKey reads this entry and puts its value before every per-user key,
    // so it must be stored before per-user values are used.
    static constexpr const char* UserID = "User_ID";
    static constexpr const char* UserIDInt = "User_ID_Int";
    static constexpr const char* UserName = "User_Name";
    static constexpr const char* USER_BINDER = "USER_BINDER";
    static constexpr const char* AppsFlyerID = "APPSFLYER_ID";
    static constexpr const char* MediaSource = "MEDIA_SOURCE";
    // Same text as PlayerPrefsKey::FIREBASE_TOKEN, so both constants reach one entry.
    static constexpr const char* FCMToken = "FIREBASE_TOKEN";
    static constexpr const char* FBToken = "FB_TOKEN";
    static constexpr const char* FBLimitedToken = "FB_LIMITED_TOKEN";
    static constexpr const char* DevideCode = "DEVICE_CODE";
    // A different entry from PlayerPrefsKey::SOUND_SWITCH, whose text is "soundswitch".
    static constexpr const char* SoundSwitch = "SOUND_SWITCH";
    static constexpr const char* BGMSwitch = "BGM_SWITCH";
    static constexpr const char* SoundVolume = "SOUND_VOLUME";
    static constexpr const char* BGMVolume = "BGM_VOLUME";
    static constexpr const char* VibrationSwitch = "VIBRATION_SWITCH";
    static constexpr const char* ATT_STATUS = "ATT_STATUS";
};

} // namespace Velmo::Core::Tools
