/*
 * Builds one diagnostic record from an event, a key and a value, adds the stored user data and the
 * device's details, and hands it to two places. The live data set gets it as JSON text when a
 * manager with a set exists; Records() gets the object in either case. A std::exception on the way
 * ends as a warning, so the caller never sees it.
 */
#include "core/Tools/PlayerPrefsManager.h"
#include "core/Tools/SystemInfoHelper.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Utf8.h"
#include "services/BigQueryLoggerManager.h"
#include "services/LogHelper.h"

namespace {
// The first n characters (UTF-16 units, as the managed side counts) of UTF-8 text.
std::string Cut(const std::string& text, std::size_t n) {
    // The cut counts units, not bytes: "héllo" with n = 2 gives "hé", which is three bytes of
    // UTF-8.
    std::u16string units = Engine::Utf8::ToUtf16(text);
    if (units.size() <= n)
        return text;
    units.resize(n);
    return Engine::Utf8::FromUtf16(units);
}
} // namespace

void LogHelper::LogFixLogOnBigQuery(const std::string& event, const std::string& key, const std::string& value) {
    try {
        using Velmo::Core::Tools::PlayerPrefsManager;
        using Velmo::Core::Tools::SystemInfoHelper;
        Engine::Json r = Engine::Json::object();
        r["event"] = event;
        r["eKey"] = key;
        r["eValue"] = Cut(value, MAX_VALUE_LENGTH);
        r["user_id"] = PlayerPrefsManager::GetString("User_ID", "");
        r["device_id"] = SystemInfoHelper::GetDeviceCode();
        r["country"] = PlayerPrefsManager::GetString("country", "");
        r["ctime"] = Engine::DateTime::UnixTimeMilliseconds() / 1000;
        r["language"] = PlayerPrefsManager::GetString("language", "");
        r["platform"] = std::to_string(SystemInfoHelper::GetPlatform());
        r["version_code"] = SystemInfoHelper::GetVersionCode();
        r["operating_system"] = SystemInfoHelper::GetOperatingSystem();
        r["build_vresion"] = SystemInfoHelper::GetApplicationVersion();
        r["model"] = SystemInfoHelper::GetDeviceModel();
        using Velmo::Logger::BigQueryLoggerManager;
        // The dump must come before Records(), which takes r by move and leaves nothing to
        // serialise.
        if (auto* manager = BigQueryLoggerManager::Current(); manager && manager->GetSet())
            manager->GetSet()->LogDelay(FIX_LOG_TABLE, Engine::JsonUtil::Dump(r), true);
        BigQueryLoggerManager::Records().Log(FIX_LOG_TABLE, std::move(r));
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("LogFixLogOnBigQuery: ") + e.what());
    }
}
