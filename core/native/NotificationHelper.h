#pragma once

// Local notifications through the app's Java class, with the ids kept in the
// preference store so that the next start cancels what this run scheduled.
//
// The Java side gets a rolling id (1 ... 1000, then 1 again) rather than the
// caller's id, so every saved entry is "callerId:javaId": clearing a caller id
// cancels the Java id it was scheduled under, in this run and after a restart.
// Entries of older builds (a caller id alone) are still read and cleared by that id.
// Main thread.

#include <memory>
#include <string>
#include <vector>

#include "core/native/ILocalNotificationBridge.h"

namespace Velmo::Core::NativeUtils {

class NotificationHelper {
public:
    inline static const std::string TOP_ID = "Velmo_Notification_Top_ID";
    inline static const std::string SAVED_ID = "Velmo_Notification_Saved_ID";
    static constexpr int MAX_TOP_ID = 1000;

    static NotificationHelper& Instance();

    static bool Inited();
    static void Init();
    static void RegisterNotify(int id, const std::string& pTitle, const std::string& pContent, int pDelaySecond,
                               bool pIsDailyLoop);
    static void ClearNotifys(int id);
    static void ClearAllNotifications();
    static bool PackageInstalled(const std::string& packgeName);

    static ILocalNotificationBridge* Bridge() { return _bridge.get(); }
    static void SetBridge(std::unique_ptr<ILocalNotificationBridge> bridge) { _bridge = std::move(bridge); }

    // One saved entry: the caller's id and the id the Java side got (the same for
    // entries of older builds).
    struct SavedEntry {
        int callerId = 0;
        int javaId = 0;
    };
    // The entries of a saved text; pieces that do not parse are skipped.
    static std::vector<SavedEntry> ParseSaved(const std::string& text);

private:
    inline static std::unique_ptr<ILocalNotificationBridge> _bridge;
};

} // namespace Velmo::Core::NativeUtils
