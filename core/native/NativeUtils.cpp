/*
 * Passes phone requests to one bridge object that is made when first needed. Two jobs are done
 * here instead: the advertising id is queried on a worker and its result handed to the main
 * thread, and the persistent id is kept in a file with the bridge's device identifier as fallback.
 * The vibration switch is also read here, but it is the Android bridge that asks for it before
 * vibrating.
 */
#include "core/native/NativeUtils.h"

#include <cctype>
#include <cstdio>
#include <random>

#include "core/Setting/VelmoSetting.h"
#include "core/Tools/PlayerPrefsManager.h"
#include "core/VelmoCoreSetting.h"
#include "core/native/NativeUtilsAndroidBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/Workers.h"
#include "platform/native/AndroidPhone.h"
#include "platform/native/JavaException.h"

namespace Velmo::Core::NativeUtils {

using Tools::PlayerPrefsManager;

namespace {

// The settings' default once they are loaded, 1 before that.
int VibrationDefault() {
    if (!Setting::VelmoSetting::Initialized())
        return 1;
    auto core = Setting::VelmoSetting::Instance()->GetObjectSettingWithDefaultName<VelmoCoreSetting>();
    // Missing core settings count as on; only a loaded object with the option off gives 0.
    return !core || core->DefaultEnableVibrate ? 1 : 0;
}

// Fills 16 bytes from four 32-bit random draws, low byte first, then prints them in lower-case hex
// as 8-4-4-4-12, a form that IsGuid accepts.
std::string NewGuid() {
    std::random_device rd;
    std::uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        std::uint32_t r = rd();
        for (int k = 0; k < 4; ++k)
            b[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80); // variant 1
    // 32 hex digits, 4 dashes and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

} // namespace

// The reference is valid until SetBridge or Reset replaces the object, so don't keep it across
// those calls.
INativeUtilsBridge& NativeUtils::Bridge() {
    if (!_bridge)
        _bridge = std::make_unique<NativeUtilsAndroidBridge>();
    return *_bridge;
}

void NativeUtils::SetBridge(std::unique_ptr<INativeUtilsBridge> bridge) {
    _bridge = std::move(bridge);
}

void NativeUtils::Reset() {
    _bridge.reset();
    _trackingEnabled = true;
}

bool NativeUtils::VibrationOn() {
    return PlayerPrefsManager::GetInt(VIBRATION_SWITCH, VibrationDefault()) != 0;
}

void NativeUtils::Vibrate(std::int64_t duration) {
    Bridge().Vibrate(duration);
}
void NativeUtils::Vibrate(HapticTypes hapticType) {
    Bridge().Vibrate(hapticType);
}
std::string NativeUtils::GetDefaultLanguage() {
    return Bridge().GetDefaultLanguage();
}
void NativeUtils::SendEmail(const std::string& addr, const std::string& title, const std::string& message) {
    Bridge().SendEmail(addr, title, message);
}
std::string NativeUtils::GetDeviceIdfa() {
    return Bridge().GetDeviceIdfa();
}
std::string NativeUtils::GetDeviceIdfv() {
    return Bridge().GetDeviceIdfv();
}
// Returns the flag from the last finished advertising id query, or true before the first one; it
// starts no query itself.
bool NativeUtils::GetAie() {
    Bridge();
    return _trackingEnabled;
}

void NativeUtils::GetGoogleAdvertisingIdAsync(std::function<void(bool, const std::string&)> callback) {
    Bridge();
    struct Result {
        std::string id;
        bool enabled = false;
    };
    // Shared by both steps below, so it outlives this call and is freed once neither step holds
    // it.
    auto result = std::make_shared<Result>();
    Engine::Workers::Run(
        [result] {
            // Worker: touches nothing but its own result.
            try {
                auto info = Native::AndroidPhone::GetAdvertisingIdInfo();
                // With no info the result keeps its defaults, an empty id and false.
                if (info) {
                    result->id = info->id.value_or("");
                    result->enabled = !info->limitAdTracking;
                }
            } catch (const std::exception& e) {
                Engine::Debug::LogWarning(std::string("GetGaidAsync failed: ") + e.what());
                // The id may already be set when an exception arrives, so both fields go back to
                // the failure answer.
                result->id.clear();
                result->enabled = false;
            }
        },
        [result, callback = std::move(callback)] {
            // Updated before the callback runs, so a GetAie() call inside it sees the new value.
            _trackingEnabled = result->enabled;
            if (callback)
                callback(result->enabled, result->id);
        });
}

void NativeUtils::SaveDeviceCode(const std::string& dcode) {
    Bridge().SaveDeviceCode(dcode);
}
std::string NativeUtils::GetDeviceCode() {
    return Bridge().GetDeviceCode();
}

// Checks the shape only: 36 characters, dashes at 8, 13, 18 and 23, hex digits of either case
// elsewhere. The version and variant digits are not checked, and a trailing newline makes the text
// too long.
bool NativeUtils::IsGuid(const std::string& text) {
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // isxdigit is undefined for negative values, which a plain char from a damaged file can
        // hold, hence the cast.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

std::string NativeUtils::GetCrossPlatformGUID() {
    INativeUtilsBridge& bridge = Bridge();
    try {
        const auto path = Engine::Application::persistentDataPath() / DEVICE_CONFIG_FILE;
        std::error_code ec;
        // With the error code, a failed check reads as "no file" instead of throwing, and a new id
        // is made.
        if (std::filesystem::exists(path, ec)) {
            std::string text = Engine::Files::ReadGuarded(path, 4096);
            if (IsGuid(text))
                return text;
            Engine::Debug::LogWarning("Persistent ID file " + path.string() + " holds no GUID; a new one is made");
        }
        std::string guid = NewGuid();
        // Written before it is returned: if the write throws, the new id is dropped for the device
        // identifier, as an id that was not kept would differ on the next call.
        Engine::Files::WriteAtomic(path, guid);
        return guid;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Failed to access persistent ID file: ") + e.what());
        return bridge.GetUdid();
    }
}

void NativeUtils::RequestAppTrackingAuthorization() {
    Bridge().RequestAppTrackingAuthorization();
}
std::string NativeUtils::GetAppTrackingAuthorizationStatus() {
    return Bridge().GetAppTrackingAuthorizationStatus();
}
std::string NativeUtils::GetCountryCode() {
    return Bridge().GetCountryCode();
}
bool NativeUtils::CheckIsDarkMode() {
    return Bridge().CheckIsDarkMode();
}
void NativeUtils::CheckNotificationPermission(const std::function<void(bool)>& callback) {
    Bridge().CheckNotificationPermission(callback);
}
double NativeUtils::GetLastRespondedFCMSendTime() {
    return Bridge().GetLastRespondedFCMSendTime();
}
void NativeUtils::OpenURL(const std::string& url) {
    Bridge().OpenURL(url);
}

} // namespace Velmo::Core::NativeUtils
