#pragma once

// Sends local notifications through the engine's notification service on one
// channel ("channel_id") and remembers every notification of the run, so that
// ReSendNotification can schedule them all again after ClearAll. Init runs once per
// process and leaves the scene object "NotificationBehaviour" kept across loads.
// Main thread.

#include <string>
#include <vector>

#include "core/notification/NotificationInfo.h"
#include "platform/engine/Component.h"

namespace Velmo::Notification {

class AndroidNotificationSender : public Engine::Component {
public:
    static constexpr const char* CHANNEL_ID = "channel_id";
    static constexpr const char* OBJECT_NAME = "NotificationBehaviour";

    static void Init();
    static void ResetNotificationChannel();
    static void ClearAll();
    static void SendNotification(const std::string& title, const std::string& text, int timeIntervalSec,
                                 const std::string& smallIconId, const std::string& largeIconId);
    static void SendNotification(const NotificationInfo& info);
    static void ReSendNotification();

    static bool IsInitialized() { return _isInitialized; }
    static const std::vector<NotificationInfo>& NotificationInfos() { return _notificationInfos; }
    // Back to a fresh process (tests).
    static void Reset();

private:
    inline static bool _isInitialized = false;
    inline static std::vector<NotificationInfo> _notificationInfos;
    inline static int _notificationId = 1;
};

} // namespace Velmo::Notification
