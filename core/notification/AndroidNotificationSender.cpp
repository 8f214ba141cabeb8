/*
 * Schedules notifications with the engine's service and keeps a list of them for sending again.
 * The overload taking separate texts runs Init, stores a NotificationInfo and passes it to the
 * overload that builds and sends the engine's notification. ReSendNotification uses only that
 * second overload, so the list does not grow when it is replayed. NotificationManager's functions
 * at the end forward to this class.
 */
#include "core/notification/AndroidNotificationSender.h"

#include "core/notification/NotificationManager.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LocalNotifications.h"
#include "platform/engine/SceneManager.h"

namespace Velmo::Notification {

void AndroidNotificationSender::Init() {
    // Without this guard each send would empty the list, cancel earlier notifications and create
    // another scene object, because SendNotification calls Init every time.
    if (_isInitialized)
        return;
    _notificationInfos.clear();
    ResetNotificationChannel();
    auto* go = Engine::GameObject::Create(OBJECT_NAME);
    go->AddComponent<AndroidNotificationSender>();
    Engine::SceneManager::DontDestroyOnLoad(go);
    _isInitialized = true;
}

void AndroidNotificationSender::ResetNotificationChannel() {
    _notificationId = 1;
    Engine::LocalNotifications::CancelAllNotifications();
    Engine::NotificationChannel channel;
    channel.id = CHANNEL_ID;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 4;
    channel.canBypassDnd = false;
    channel.canShowBadge = true;
    channel.enableLights = true;
    channel.enableVibration = false;
    channel.vibrationPattern.clear();
    channel.lockScreenVisibility = 1;
    Engine::LocalNotifications::RegisterNotificationChannel(channel);
}

// The stored list is left alone, which is what lets ReSendNotification schedule the same
// notifications afterwards.
void AndroidNotificationSender::ClearAll() {
    ResetNotificationChannel();
}

void AndroidNotificationSender::SendNotification(const std::string& title, const std::string& text, int timeIntervalSec,
                                                 const std::string& smallIconId, const std::string& largeIconId) {
    Init();
    NotificationInfo info{title, text, timeIntervalSec, smallIconId, largeIconId};
    _notificationInfos.push_back(info);
    SendNotification(info);
}

void AndroidNotificationSender::SendNotification(const NotificationInfo& info) {
    Engine::LocalNotification n;
    n.title = info.title;
    n.text = info.text;
    // The delay is widened before multiplying: 30 days is 2592000 seconds, or 2592000000 ms, which
    // does not fit a 32-bit int.
    n.fireTimeUnixMs =
        Engine::DateTime::UnixTimeMilliseconds() + static_cast<std::int64_t>(info.timeIntervalSec) * 1000;
    n.showInForeground = false;
    n.smallIcon = info.smallIcon;
    n.largeIcon = info.largeIcon;
    n.number = _notificationId;
    Engine::LocalNotifications::SendNotification(n, CHANNEL_ID);
}

void AndroidNotificationSender::ReSendNotification() {
    if (!_isInitialized || _notificationInfos.empty())
        return;
    // Cancelling first prevents duplicates of notifications still pending. Each delay then counts
    // from now: one of 60 seconds, sent again 45 seconds later, is due 105 seconds after the first
    // send.
    ResetNotificationChannel();
    // A copy: sending never changes the list, but the loop must not depend on it.
    const std::vector<NotificationInfo> infos = _notificationInfos;
    for (const auto& info : infos)
        SendNotification(info);
}

void AndroidNotificationSender::Reset() {
    _isInitialized = false;
    _notificationInfos.clear();
    _notificationId = 1;
}

void NotificationManager::Init() {
    AndroidNotificationSender::Init();
}

void NotificationManager::ClearAll() {
    AndroidNotificationSender::ClearAll();
}

void NotificationManager::SendNotification(const std::string& title, const std::string& message, int timeIntervalSec,
                                           const std::string& smallIcon, const std::string& bigIcon) {
    AndroidNotificationSender::SendNotification(title, message, timeIntervalSec, smallIcon, bigIcon);
}

} // namespace Velmo::Notification
