/*
 * Passes screen recording calls to the current bridge and does nothing when there is none. The
 * Android bridge calls the phone's Java side and turns exceptions from start and stop into
 * warnings, so these do not reach the caller; the iOS bridge only tracks a started flag. That flag
 * links Start and Stop: the Android Stop reaches the phone only after a Start that succeeded.
 */
#include "core/native/ScreenRecord.h"

#include "core/native/ScreenRecordAndroidBridge.h"
#include "core/native/ScreenRecordiOSBridge.h"
#include "platform/engine/Debug.h"
#include "platform/native/AndroidPhone.h"
#include "platform/native/CallLog.h"

namespace Velmo::Core::NativeUtils {

using Native::AndroidPhone;

namespace {
// The current activity is looked up once per process and kept.
void EnsureActivity() {
    // Shared by all bridge objects, so replacing the bridge does not record the lookup again.
    static bool looked = false;
    if (!looked) {
        Native::CallLog::Record("com.unity3d.player.UnityPlayer", "currentActivity");
        looked = true;
    }
}
} // namespace

bool ScreenRecordAndroidBridge::IsAvailable() {
    EnsureActivity();
    return AndroidPhone::IsScreenRecordAvaliable();
}

void ScreenRecordAndroidBridge::Start() {
    EnsureActivity();
    try {
        AndroidPhone::StartScreenRecord();
        // Set after the call, so a start that throws leaves the flag as it was.
        hasStart_ = true;
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string(ScreenRecord::ERROR_PREFIX) + e.what());
    }
}

void ScreenRecordAndroidBridge::Stop() {
    if (!hasStart_)
        return;
    EnsureActivity();
    try {
        AndroidPhone::StopScreenRecord();
        // Cleared only once the phone call has returned. If stopping throws, the flag stays true
        // and a later Stop tries again.
        hasStart_ = false;
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string(ScreenRecord::ERROR_PREFIX) + e.what());
    }
}

bool ScreenRecordiOSBridge::IsAvailable() {
    return false;
}
void ScreenRecordiOSBridge::Start() {
    hasStart_ = true;
}
void ScreenRecordiOSBridge::Stop() {
    if (hasStart_)
        hasStart_ = false;
}

ScreenRecord& ScreenRecord::Instance() {
    static ScreenRecord instance;
    return instance;
}

void ScreenRecord::Init() {
    _bridge = std::make_unique<ScreenRecordAndroidBridge>();
}

bool ScreenRecord::IsAvailable() {
    return _bridge && _bridge->IsAvailable();
}

void ScreenRecord::Start() {
    if (_bridge)
        _bridge->Start();
}

void ScreenRecord::Stop() {
    if (_bridge)
        _bridge->Stop();
}

void ScreenRecord::SetSaveFileNamePrefix(const std::string& prefix) {
    // The file name prefix is not part of the bridge call here but goes straight to AndroidPhone,
    // so the bridge's type is checked first. The cast gives null for no bridge as well as for
    // another kind, and the call is then skipped.
    if (dynamic_cast<ScreenRecordAndroidBridge*>(_bridge.get()))
        AndroidPhone::SetScreenRecordFileNamePrefix(prefix);
}

void ScreenRecord::SetScreenRecordSaveTips(const std::string& tilte, const std::string& content, const std::string& del,
                                           const std::string& share) {
    if (dynamic_cast<ScreenRecordAndroidBridge*>(_bridge.get()))
        AndroidPhone::SetScreenRecordSaveTips(tilte, content, del, share);
}

void ScreenRecord::SetScreenRecordShareTitle(const std::string& tilte) {
    if (dynamic_cast<ScreenRecordAndroidBridge*>(_bridge.get()))
        AndroidPhone::SetScreenRecordSaveTips(tilte);
}

} // namespace Velmo::Core::NativeUtils
