#pragma once

// Script binding of the framework's tools:
//   Velmo.Core.Tools.SystemInfoHelper  every operation, the platform codes, Test (read and set);
//   Velmo.Core.Tools.Utils             every operation but GetAndroidKeyboardHeight; tables stand
//                                      for dictionaries and lists (ParseDictionary fills the table
//                                      given, GetAllFiles and CopyFolder return the new list and
//                                      count), Invoke takes a function;
//   Velmo.Core.Tools.TimeFormat        day, hour, min, sec;
//   Engine.Color                       r, g, b, a;
//   DeviceLevelHelper.JudgeDeviceLevel, DeviceLevel.High / Medium / Low;
//   AndroidPluginHelper.BackToHome;
//   Velmo.Setting.VelmoSetting         SetWebSettings(name, json[, type]), GetJsonSetting(name).

namespace Lua {
class LuaState;
}

struct FrameworkToolsBinding {
    static void Bind(Lua::LuaState& state);
};
