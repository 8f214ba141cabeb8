#pragma once

// Script binding of the framework's script-facing services:
//   Velmo.Core.NativeUtils.NativeUtils    every operation but GetCrossPlatformGUID;
//                                        Vibrate(milliseconds) and, for the haptic
//                                        patterns (a number too in Lua), VibrateHaptic(type);
//   Velmo.Core.NativeUtils.HapticTypes    Selection 0 ... HeavyImpact 6;
//   Velmo.Core.NativeUtils.NativeUtilsListener  Init, HasInit, AttCallback,
//                                        NotificationEnabledCallback, and on the component
//                                        OnRequestATTPermissionFinished, OnGetNotificationEnabled;
//   Velmo.Core.NativeUtils.ScreenRecord   Init, IsAvailable, Start, Stop and the three setters;
//   Velmo.Core.NativeUtils.NotificationHelper  Instance, and on it Inited, Init, RegisterNotify,
//                                        ClearNotifys, ClearAllNotifications, PackageInstalled;
//   Velmo.Notification.NotificationManager  Init, ClearAll, SendNotification;
//   LoginManager                         every field and operation;
//   Velmo.Core.Tools.PlayerPrefsKey       the key names;
//   CLanguageManager.GetStringByKeyLuaFunc, CGlobalDataManager.GetGlobalDataByKeyLuaFunc.

namespace Lua {
class LuaState;
}

struct ScriptServicesBinding {
    static void Bind(Lua::LuaState& state);
    // Drops the script functions the services hold (the state is closing).
    static void Release();
};
