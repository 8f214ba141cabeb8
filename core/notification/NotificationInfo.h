#pragma once

#include <string>

namespace Velmo::Notification {

struct NotificationInfo {
    std::string title;
    std::string text;
    int timeIntervalSec = 0; // seconds from the moment of sending
    std::string smallIcon;
    std::string largeIcon;
};

} // namespace Velmo::Notification
