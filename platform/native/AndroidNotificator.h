#pragma once

// com.velmo.core.AndroidNotificator, the app's own Java class for local
// notifications, standing in headless: it keeps what is scheduled by id (a second
// ShowNotification with an id replaces the first, as Android does) and records
// every call in the CallLog. Any thread.

#include <map>
#include <string>

namespace Native {

struct ScheduledNotification {
    int id = 0;
    std::string applicationName;
    std::string title;
    std::string content;
    int delaySeconds = 0;
    bool repeatDaily = false;
};

class AndroidNotificator {
public:
    static constexpr const char* CLASS_NAME = "com.velmo.core.AndroidNotificator";

    static void ShowNotification(int id, const std::string& applicationName, const std::string& title,
                                 const std::string& content, int delaySeconds, bool repeatDaily);
    static void ClearNotification(int id);

    // What is scheduled now, by id.
    static std::map<int, ScheduledNotification> Scheduled();
    static void Reset();
};

} // namespace Native
