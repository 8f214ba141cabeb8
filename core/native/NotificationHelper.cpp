/*
 * Schedules and cancels local notifications through a bridge object, and keeps "callerId:javaId"
 * pairs in the preferences so that a later run can still cancel what this one scheduled.
 * RegisterNotify takes the next rolling id, hands it to the bridge and appends the pair;
 * ClearNotifys reads the pairs back to find the Java ids behind a caller id. The preferences
 * outlive the process, while a bridge's RegisterQueue knows only ids registered since its OnStart.
 * Without a bridge from Init or SetBridge, RegisterNotify only logs a warning.
 */
#include "core/native/NotificationHelper.h"

#include <algorithm>
#include <charconv>

#include "core/Tools/PlayerPrefsManager.h"
#include "core/native/LocalNotificationAndroidBridge.h"
#include "core/native/LocalNotificationiOSBridge.h"
#include "platform/engine/Debug.h"
#include "platform/native/AndroidNotificator.h"
#include "platform/native/Device.h"

namespace Velmo::Core::NativeUtils {

using Tools::PlayerPrefsManager;

namespace {

// Empty pieces are kept: "a,,b" gives three pieces and an empty text gives one empty piece, so
// both callers test for an empty text first.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = text.find(sep, start);
        out.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos)
            return out;
        start = p + 1;
    }
}

// True only when the whole text is one number that fits an int; an empty or overflowing text gives
// false. For "7x" the result is false although *out is already 7, so read *out only after true.
bool ParseInt(std::string_view s, int* out) {
    // Blanks around a number were accepted by the integer parser of older builds.
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    // std::from_chars takes a minus sign but no leading plus, so the plus is removed here.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// The caller id of a piece ("7:3" or the legacy "7").
bool CallerIdOf(const std::string& piece, int* id) {
    return ParseInt(piece.substr(0, piece.find(':')), id);
}

} // namespace

NotificationHelper& NotificationHelper::Instance() {
    static NotificationHelper instance;
    return instance;
}

std::vector<NotificationHelper::SavedEntry> NotificationHelper::ParseSaved(const std::string& text) {
    std::vector<SavedEntry> out;
    if (text.empty())
        return out;
    for (const std::string& piece : Split(text, ',')) {
        size_t colon = piece.find(':');
        SavedEntry e;
        // An entry without a colon, such as "7", becomes caller 7 with Java id 7, while "7:3"
        // becomes caller 7 with Java id 3.
        if (colon == std::string::npos) {
            if (ParseInt(piece, &e.callerId)) {
                e.javaId = e.callerId;
                out.push_back(e);
            }
        } else if (ParseInt(std::string_view(piece).substr(0, colon), &e.callerId) &&
                   ParseInt(std::string_view(piece).substr(colon + 1), &e.javaId)) {
            out.push_back(e);
        }
    }
    return out;
}

bool NotificationHelper::Inited() {
    return _bridge && _bridge->Inited;
}

void NotificationHelper::Init() {
    _bridge = std::make_unique<LocalNotificationAndroidBridge>();
    _bridge->OnStart();
    _bridge->Init();
    // The new bridge starts with an empty RegisterQueue, so its ClearAllNotifications cannot know
    // the ids of an earlier run. They have to be read from the saved text and cancelled one by one
    // before that text is emptied.
    std::string saved = PlayerPrefsManager::GetString(SAVED_ID, "");
    if (saved.empty())
        return;
    // What an earlier run scheduled, by the ids the Java side knows it under.
    for (const SavedEntry& e : ParseSaved(saved))
        _bridge->ClearNotifys(e.javaId);
    PlayerPrefsManager::SetString(SAVED_ID, "");
    ClearAllNotifications();
    PlayerPrefsManager::SetString(SAVED_ID, "");
    PlayerPrefsManager::Save();
}

void NotificationHelper::RegisterNotify(int id, const std::string& pTitle, const std::string& pContent,
                                        int pDelaySecond, bool pIsDailyLoop) {
    if (!_bridge) {
        Engine::Debug::LogWarning("NotificationHelper.RegisterNotify before Init: notification " + std::to_string(id) +
                                  " is not scheduled");
        return;
    }
    int n = PlayerPrefsManager::GetInt(TOP_ID, 1);
    _bridge->RegisterNotify(n, pTitle, pContent, pDelaySecond, pIsDailyLoop);
    // The id after n, wrapping past the limit: 999 is followed by 1000, and 1000 by 1, since 1001
    // >= 1001.
    PlayerPrefsManager::SetInt(TOP_ID, n + 1 >= MAX_TOP_ID + 1 ? 1 : n + 1);
    // The pair is appended even when the caller id is already saved, so one caller id can own
    // several Java ids until ClearNotifys cancels them together.
    std::string saved = PlayerPrefsManager::GetString(SAVED_ID, "");
    std::string entry = std::to_string(id) + ":" + std::to_string(n);
    PlayerPrefsManager::SetString(SAVED_ID, saved.empty() ? entry : saved + "," + entry);
}

// Cancels each Java id saved for the caller id and writes back the other entries. With
// "7:3,9:4,7:5" saved, clearing 7 cancels 3 and 5 and leaves "9:4".
void NotificationHelper::ClearNotifys(int id) {
    std::string saved = PlayerPrefsManager::GetString(SAVED_ID, "");
    bool cleared = false;
    std::string kept;
    if (!saved.empty()) {
        for (const std::string& piece : Split(saved, ',')) {
            int caller = 0;
            // A piece whose caller id does not parse matches no id and is kept unchanged.
            if (CallerIdOf(piece, &caller) && caller == id) {
                for (const SavedEntry& e : ParseSaved(piece)) {
                    if (_bridge)
                        _bridge->ClearNotifys(e.javaId);
                    cleared = true;
                }
                continue;
            }
            kept += (kept.empty() ? "" : ",") + piece;
        }
    }
    // An id nobody saved is taken as the Java side's own id, as before.
    if (!cleared && _bridge)
        _bridge->ClearNotifys(id);
    if (!saved.empty())
        PlayerPrefsManager::SetString(SAVED_ID, kept);
}

void NotificationHelper::ClearAllNotifications() {
    if (_bridge)
        _bridge->ClearAllNotifications();
    PlayerPrefsManager::SetString(SAVED_ID, "");
    PlayerPrefsManager::Save();
}

bool NotificationHelper::PackageInstalled(const std::string& packgeName) {
    return _bridge && _bridge->PackageInstalled(packgeName);
}

// Android bridge ---------------------------------------------------------------

bool LocalNotificationAndroidBridge::OnStart() {
    Inited = true;
    RegisterQueue.clear();
    return true;
}

void LocalNotificationAndroidBridge::Init() {
    Inited = true;
}

bool LocalNotificationAndroidBridge::PackageInstalled(const std::string&) {
    return false;
}

void LocalNotificationAndroidBridge::RegisterNotify(int id, const std::string& pTitle, const std::string& pContent,
                                                    int pDelaySecond, bool pIsDailyLoop) {
    if (!Inited)
        return;
    // Rolling ids come round again after the limit, so an id may already be in the queue; it is
    // held once to be cancelled once.
    if (std::find(RegisterQueue.begin(), RegisterQueue.end(), id) == RegisterQueue.end())
        RegisterQueue.push_back(id);
    Native::AndroidNotificator::ShowNotification(id, Native::Device::Facts().productName, pTitle, pContent,
                                                 pDelaySecond, pIsDailyLoop);
}

void LocalNotificationAndroidBridge::ClearAllNotifications() {
    if (RegisterQueue.empty()) {
        ClearNotifys(1);
        return;
    }
    // ClearNotifys leaves RegisterQueue alone, which keeps this loop's iterators valid; the queue
    // is emptied only after the loop.
    for (int id : RegisterQueue)
        ClearNotifys(id);
    RegisterQueue.clear();
}

void LocalNotificationAndroidBridge::ClearNotifys(int id) {
    if (!Inited)
        return;
    Native::AndroidNotificator::ClearNotification(id);
}

// iOS bridge -------------------------------------------------------------------

bool LocalNotificationiOSBridge::OnStart() {
    RegisterQueue.clear();
    return Inited;
}

void LocalNotificationiOSBridge::Init() {
    Inited = true;
}

bool LocalNotificationiOSBridge::PackageInstalled(const std::string&) {
    return false;
}

// Shows nothing: the title, text and delay are ignored and the id is only noted, once, after Init.
void LocalNotificationiOSBridge::RegisterNotify(int id, const std::string&, const std::string&, int, bool) {
    if (Inited && std::find(RegisterQueue.begin(), RegisterQueue.end(), id) == RegisterQueue.end())
        RegisterQueue.push_back(id);
}

void LocalNotificationiOSBridge::ClearAllNotifications() {
    for (int id : RegisterQueue)
        ClearNotifys(id);
}

void LocalNotificationiOSBridge::ClearNotifys(int) {}

} // namespace Velmo::Core::NativeUtils
