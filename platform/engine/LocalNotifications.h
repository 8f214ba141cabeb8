#pragma once

// The engine's local-notification service for Android: channels, notifications
// sent on a channel and cancelling the app's notifications. Headless it keeps what
// it was given, so the state is inspectable: the channels registered and what is
// scheduled now, plus every notification ever sent in order.

#include <string>
#include <vector>

#include <cstdint>

namespace Engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::string group;  // empty: none
    int importance = 3; // 4: high
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    std::vector<long> vibrationPattern;
    int lockScreenVisibility = 0; // 1: public
    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTimeUnixMs = 0; // when it shows, milliseconds since 1970 UTC
    bool showInForeground = true;
    int number = 0;
};

struct SentNotification {
    int id = 0; // handed out by the service, from 1
    std::string channelId;
    LocalNotification notification;
};

class LocalNotifications {
public:
    static void RegisterNotificationChannel(const NotificationChannel& channel);
    // The id of the scheduled notification; -1 (and a warning) on an unknown channel.
    static int SendNotification(const LocalNotification& notification, const std::string& channelId);
    static void CancelAllNotifications();

    static std::vector<NotificationChannel> Channels();
    static std::vector<SentNotification> Scheduled();
    static std::vector<SentNotification> SentSoFar();
    static int CancelAllCount();
    static void Reset();
};

} // namespace Engine
