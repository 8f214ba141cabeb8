/*
 * Exposes the C++ tool classes to Lua scripts under fixed class names, and converts between script
 * tables and the ordered text dictionaries the tools work with. Bind registers everything into one
 * state; the conversion helpers run later, when a script calls in. ReadDictionary copies a table
 * into C++ data, so changes made by a tool reach the script only where a wrapper writes them back
 * or returns them. Calls that need the settings object look it up each time and do nothing, or
 * return no value, when there is none.
 */
#include "core/Lua/FrameworkToolsBinding.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Setting/VelmoSetting.h"
#include "core/Tools/AndroidPluginHelper.h"
#include "core/Tools/DeviceLevelHelper.h"
#include "core/Tools/SystemInfoHelper.h"
#include "core/Tools/Utils.h"
#include "platform/lua/LuaClass.h"

namespace {

using Velmo::Core::Tools::SystemInfoHelper;
using Velmo::Core::Tools::TimeFormat;
using Velmo::Core::Tools::Utils;
using Velmo::Setting::VelmoSetting;
using S = const std::string&;

// The text-keyed text entries of a script table, sorted by key (a table has no order).
Utils::Dictionary ReadDictionary(const Lua::LuaTable& table) {
    Utils::Dictionary out;
    lua_State* L = table.State();
    // A table reference without a state reads as empty rather than failing.
    if (!L)
        return out;
    // The table pushed next is not popped by hand; the guard's scope covers it on the way out.
    Lua::LuaStackGuard guard(L);
    table.Push(L);
    std::vector<std::pair<std::string, std::string>> entries;
    // A nil key asks lua_next for the first pair.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // Both types are tested exactly because lua_tolstring turns a number into text in place,
        // and a number key changed that way would confuse lua_next. Numbers are therefore skipped,
        // not converted: {a = "x", b = 2, [1] = "y"} yields only a = "x".
        if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TSTRING) {
            size_t kn = 0, vn = 0;
            const char* k = lua_tolstring(L, -2, &kn);
            const char* v = lua_tolstring(L, -1, &vn);
            // Built with explicit lengths, so a zero byte inside a text does not cut it short
            // here.
            entries.emplace_back(std::string(k, kn), std::string(v, vn));
        }
        // Drops the value but keeps the key, which lua_next needs to find the following pair.
        lua_pop(L, 1);
    }
    // Keys in a table are unique, so the order rests on the key alone and the same content gives
    // the same order on every call.
    std::sort(entries.begin(), entries.end());
    for (auto& [k, v] : entries)
        out.Add(k, std::move(v));
    return out;
}

// Builds a Lua table from the dictionary's parallel lists, where Values[i] belongs to Keys[i]. It
// works on the caller's stack and leaves cleaning up to the caller's stack guard.
Lua::LuaTable NewTable(lua_State* L, const Utils::Dictionary& dic) {
    // The counts are size hints: no array part and one hash slot per key, which saves rehashing
    // while the table fills.
    lua_createtable(L, 0, static_cast<int>(dic.Keys.size()));
    for (size_t i = 0; i < dic.Keys.size(); ++i) {
        lua_pushlstring(L, dic.Values[i].data(), dic.Values[i].size());
        // Pops the value, so the new table is on top again for the next round and for the
        // reference taken at the end.
        lua_setfield(L, -2, dic.Keys[i].c_str());
    }
    return Lua::LuaTable(Lua::LuaRef::FromIndex(L, -1));
}

// Copies a script table into a new one holding only its text-to-text entries; the source is
// untouched. {a = "x", n = 5} comes back as {a = "x"}, and nil or a table without a state gives no
// value.
std::optional<Lua::LuaTable> Dic2Map(const std::optional<Lua::LuaTable>& table) {
    if (!table || !table->State())
        return std::nullopt;
    lua_State* L = table->State();
    Lua::LuaStackGuard guard(L);
    const Utils::Dictionary copy = ReadDictionary(*table);
    // The returned reference is made before the guard is destroyed, so the new table is still on
    // the stack when it is taken.
    return NewTable(L, copy);
}

// Most entries are bound by function address, so the C++ signature is what scripts must call, and
// nothing is cached here between calls. Test is bound by the variable's address instead, so a
// script's write changes the C++ variable itself, which all states share.
void BindSystemInfo(Lua::LuaState& state) {
    using H = SystemInfoHelper;
    Lua::LuaClass<H>(state, "Velmo.Core.Tools.SystemInfoHelper")
        .Constant("PC", H::PC)
        .Constant("iOS", H::iOS)
        .Constant("Android", H::Android)
        .StaticField("Test", &H::Test)
        .StaticMethod("GetPlatform", &H::GetPlatform)
        .StaticMethod("GetDeviceCode", &H::GetDeviceCode)
        .StaticMethod("GetDeviceCodeSaved", &H::GetDeviceCodeSaved)
        .StaticMethod("GetLanguageCode", &H::GetLanguageCode)
        .StaticMethod("GetTimeDiff", &H::GetTimeDiff)
        .StaticMethod("GetVersionCode", &H::GetVersionCode)
        .StaticMethod("GetApplicationVersion", &H::GetApplicationVersion)
        .StaticMethod("GetPackageName", &H::GetPackageName)
        .StaticMethod("GetGameToken", &H::GetGameToken)
        .StaticMethod("GetCountryCode", &H::GetCountryCode)
        .StaticMethod("GetCountryName", &H::GetCountryName)
        .StaticMethod("GetCityName", &H::GetCityName)
        .StaticMethod("GetSavedIP", &H::GetSavedIP)
        .StaticMethod("GetAppsflyerID", &H::GetAppsflyerID)
        .StaticMethod("GetMediaSource", &H::GetMediaSource)
        .StaticMethod("GetFBToken", &H::GetFBToken)
        .StaticMethod("GetFCMToken", &H::GetFCMToken)
        .StaticMethod("GetOperatingSystem", &H::GetOperatingSystem)
        .StaticMethod("GetDeviceModel", &H::GetDeviceModel)
        .StaticMethod("GetCpuName", &H::GetCpuName)
        .StaticMethod("GetMemory", &H::GetMemory)
        .StaticMethod("GetGraphicsMemorySize", &H::GetGraphicsMemorySize)
        .StaticMethod("GetCpuCount", &H::GetCpuCount)
        .StaticMethod("GetCpuFrequency", &H::GetCpuFrequency)
        .StaticMethod("GetRenderTargetCount", &H::GetRenderTargetCount)
        .StaticMethod("GetGraphicsShaderLevel", &H::GetGraphicsShaderLevel)
        .StaticMethod("GetSupportGyroscope", &H::GetSupportGyroscope)
        .StaticMethod("GetSupportAccelerometer", &H::GetSupportAccelerometer)
        .StaticMethod("CheckSupportETC2", &H::CheckSupportETC2)
        .StaticMethod("CheckSupportASTC4x4", &H::CheckSupportASTC4x4)
        .StaticMethod("CheckSupportASTC5x5", &H::CheckSupportASTC5x5)
        .StaticMethod("CheckSupportASTC6x6", &H::CheckSupportASTC6x6)
        .StaticMethod("CheckSupportOpenGLES3", &H::CheckSupportOpenGLES3)
        .StaticMethod("GetDeviceBattery", &H::GetDeviceBattery)
        .StaticMethod("IsInWifi", &H::IsInWifi)
        .StaticMethod("IsNetReachable", &H::IsNetReachable)
        .StaticMethod("GetScreenSize", &H::GetScreenSize)
        .StaticMethod("GetIOSVersion", &H::GetIOSVersion)
        .StaticMethod("CompareiOSVersion", [](S v, int d) { return H::CompareiOSVersion(v, d); })
        .StaticMethod("CompareiOSModel", [](S phone, S pad, int d) { return H::CompareiOSModel(phone, pad, d); })
        .StaticMethod("GetAdvertisingID", &H::GetAdvertisingID);
}

// The aliases name the C++ types that script arguments are converted to: a byte list, a function
// taking one text, and a list of texts.
void BindUtils(Lua::LuaState& state) {
    using Bytes = std::vector<std::uint8_t>;
    using Callback = std::function<void(std::string)>;
    using List = std::vector<std::string>;

    Lua::LuaClass<TimeFormat>(state, "Velmo.Core.Tools.TimeFormat")
        .Field("day", &TimeFormat::day)
        .Field("hour", &TimeFormat::hour)
        .Field("min", &TimeFormat::min)
        .Field("sec", &TimeFormat::sec);

    // A lambda fixes one exact signature, which a plain function address cannot do for an
    // overloaded name. Base64Encode and RandRange are each registered twice, with different
    // argument lists. The list given to GetCurAllFiles and GetAllFiles is the wrapper's own copy,
    // so the files found reach the script through the result.
    Lua::LuaClass<Utils>(state, "Velmo.Core.Tools.Utils")
        .StaticMethod("GenerateMD5File", [](S path) { return Utils::GenerateMD5File(path); })
        .StaticMethod("GenerateMD5Bytes", [](const Bytes& b) { return Utils::GenerateMD5Bytes(b); })
        .StaticMethod("ToHexString", [](const Bytes& b) { return Utils::ToHexString(b); })
        .StaticMethod("StrToHexByte", [](S s) { return Utils::StrToHexByte(s); })
        .StaticMethod("Base64Encode", [](S s) { return Utils::Base64Encode(s); })
        .StaticMethod("Base64Encode", [](S encoding, S s) { return Utils::Base64Encode(encoding, s); })
        .StaticMethod("AESEncrypt", [](S d, S k, S v) { return Utils::AESEncrypt(d, k, v); })
        .StaticMethod("AESDecrypt", [](S d, S k, S v) { return Utils::AESDecrypt(d, k, v); })
        .StaticMethod("ParseDictionary",
                      [](S content, const Lua::LuaTable& dic) {
                          // Seeds the dictionary with the table's text entries, so the parser sees
                          // those keys as present. A key whose value is not text is left out by
                          // ReadDictionary, so to the parser it is new.
                          Utils::Dictionary d = ReadDictionary(dic);
                          // Marks where the parsed additions start, which relies on the dictionary
                          // appending new keys at the end. With two entries read and three added,
                          // the loop writes back indexes 2, 3 and 4; entries below the mark are
                          // not written again.
                          const size_t before = d.Keys.size();
                          Utils::ParseDictionary(content, d);
                          for (size_t i = before; i < d.Keys.size(); ++i)
                              dic.Set(d.Keys[i], d.Values[i]);
                      })
        .StaticMethod("SaveDictionary",
                      [](const std::optional<Lua::LuaTable>& dic) {
                          // A nil argument is passed on as a null pointer, which keeps it distinct
                          // from an empty table, which arrives as a dictionary with no entries.
                          if (!dic)
                              return Utils::SaveDictionary(nullptr);
                          const Utils::Dictionary d = ReadDictionary(*dic);
                          return Utils::SaveDictionary(&d);
                      })
        .StaticMethod("GetCurAllFiles",
                      [](S path, List list, const List& filter) { return Utils::GetCurAllFiles(path, list, filter); })
        .StaticMethod("GetAllFiles",
                      [](S path, List list, const List& filter) { return Utils::GetAllFiles(path, list, filter); })
        .StaticMethod("CopyAllFiles", [](S from, S to) { Utils::CopyAllFiles(from, to); })
        .StaticMethod("CopyFolder",
                      [](S from, S to, int index) {
                          // The wrapper holds its own copy of the script's number, and returning
                          // it is how the updated count gets back, since Lua passes numbers by
                          // value.
                          Utils::CopyFolder(from, to, index);
                          return index;
                      })
        .StaticMethod("CopyFullFolder", [](S from, S to) { Utils::CopyFullFolder(from, to); })
        .StaticMethod("CopyFullFolder1", [](S from, S to) { Utils::CopyFullFolder1(from, to); })
        .StaticMethod("ClearOrCreateDirectory", [](S path, bool clear) { Utils::ClearOrCreateDirectory(path, clear); })
        .StaticMethod("CreateOrOpenFile", [](S path, S info) { Utils::CreateOrOpenFile(path, info); })
        .StaticMethod("ReadTextFile", [](S name, Callback cb) { Utils::ReadTextFile(name, cb); })
        .StaticMethod("DownloadLocalData", [](S path, Callback cb) { Utils::DownloadLocalData(path, cb); })
        .StaticMethod("WriteTextFile", [](S name, S content) { Utils::WriteTextFile(name, content); })
        .StaticMethod("GetTimeStamp", [](bool seconds) { return Utils::GetTimeStamp(seconds); })
        .StaticMethod("GetTimeFormat", [](int total) { return Utils::GetTimeFormat(total); })
        .StaticMethod("StringToColor", [](S text) { return Utils::StringToColor(text); })
        .StaticMethod("IntToColor", [](int v) { return Utils::IntToColor(v); })
        .StaticMethod("GetAndroidPixelScreenHeight", &Utils::GetAndroidPixelScreenHeight)
        .StaticMethod("GetKeyboardHeight", &Utils::GetKeyboardHeight)
        .StaticMethod("GetIOSKeyboardHeight", &Utils::GetIOSKeyboardHeight)
        .StaticMethod("updateAndroidAutoExitConfig",
                      [](bool a, int d, bool f) { Utils::updateAndroidAutoExitConfig(a, d, f); })
        .StaticMethod("dic2Map", [](const std::optional<Lua::LuaTable>& t) { return Dic2Map(t); })
        .StaticMethod("CustomStartsWith", [](S a, S b) { return Utils::CustomStartsWith(a, b); })
        .StaticMethod("CustomEndsWith", [](S a, S b) { return Utils::CustomEndsWith(a, b); })
        // Script texts cannot change in place: the lowered text is returned.
        .StaticMethod("UnsafeToLower",
                      [](std::string s) {
                          Utils::UnsafeToLower(s);
                          return s;
                      })
        .StaticMethod("GetStableHashCode", [](S s) { return Utils::GetStableHashCode(s); })
        .StaticMethod("GetCopyBuffer", &Utils::GetCopyBuffer)
        .StaticMethod("SetCopyBuffer", [](const std::optional<std::string>& s) { Utils::SetCopyBuffer(s); })
        .StaticMethod("TryFixTurkishCasingCultureInfo", &Utils::TryFixTurkishCasingCultureInfo)
        .StaticMethod("SetRandSeed", [](int seed) { Utils::SetRandSeed(seed); })
        .StaticMethod("RandRange", [](int a, int b) { return Utils::RandRange(a, b); })
        .StaticMethod("RandRange", [](float a, float b) { return Utils::RandRange(a, b); })
        .StaticMethod("RandQuaternion", &Utils::RandQuaternion)
        .StaticMethod("Invoke", [](const std::function<void(int)>& cb, int p) { Utils::Invoke(cb, p); });
}

} // namespace

// Registers into the given state only, so every new state needs its own call before its scripts
// use these names.
void FrameworkToolsBinding::Bind(Lua::LuaState& state) {
    Lua::LuaClass<Engine::Color>(state, "Engine.Color")
        .Field("r", &Engine::Color::r)
        .Field("g", &Engine::Color::g)
        .Field("b", &Engine::Color::b)
        .Field("a", &Engine::Color::a);
    BindSystemInfo(state);
    BindUtils(state);

    // LuaClass is keyed by a type, so an empty local one carries the constants of the enum.
    struct DeviceLevelClass {};
    Lua::LuaClass<DeviceLevelClass>(state, "DeviceLevel")
        .Constant("High", static_cast<int>(DeviceLevel::High))
        .Constant("Medium", static_cast<int>(DeviceLevel::Medium))
        .Constant("Low", static_cast<int>(DeviceLevel::Low));
    // Converted to int to match the constants above, so a script can test
    // DeviceLevelHelper.JudgeDeviceLevel() == DeviceLevel.Low.
    Lua::LuaClass<DeviceLevelHelper>(state, "DeviceLevelHelper").StaticMethod("JudgeDeviceLevel", [] {
        return static_cast<int>(DeviceLevelHelper::JudgeDeviceLevel());
    });
    // Registered without a platform check, so scripts find the name on every platform.
    Lua::LuaClass<AndroidPluginHelper>(state, "AndroidPluginHelper")
        .StaticMethod("BackToHome", &AndroidPluginHelper::BackToHome);

    // SetWebSettings has a form with two arguments and one with three, so a type is passed on only
    // when the script gives one.
    Lua::LuaClass<VelmoSetting>(state, "Velmo.Setting.VelmoSetting")
        .StaticMethod("SetWebSettings",
                      [](S name, S json) {
                          // The instance is fetched on each call, not captured at bind time, so
                          // binding may come before the settings exist. Without an instance the
                          // call is dropped silently.
                          if (VelmoSetting* s = VelmoSetting::Instance())
                              s->SetWebSettings(name, json);
                      })
        .StaticMethod("SetWebSettings",
                      [](S name, S json, S type) {
                          if (VelmoSetting* s = VelmoSetting::Instance())
                              s->SetWebSettings(name, json, type);
                      })
        .StaticMethod("GetJsonSetting", [](S name) -> std::optional<std::string> {
            VelmoSetting* s = VelmoSetting::Instance();
            // A missing settings object and a lookup that returns no value look the same to the
            // script.
            return s ? s->GetJsonSetting(name) : std::nullopt;
        });
}
