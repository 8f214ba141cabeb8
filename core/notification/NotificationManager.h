/*
 * Holds no state: each call is passed on unchanged to the sender, whose SendNotification runs Init
 * itself when needed.
 */
#pragma once

// The scripts' front of AndroidNotificationSender.

#include <string>

namespace Velmo::Notification {

struct NotificationManager {
    static void Init();
    static void ClearAll();
    static void SendNotification(const std::string& title, const std::string& message, int timeIntervalSec,
                                 const std::string& smallIcon, const std::string& bigIcon);
};

} // namespace Velmo::Notification
