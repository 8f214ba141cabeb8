/*
 * Declares the iOS form of the local notification contract, inheriting the id list and init flag
 * from its base. It is final, so other behaviour needs another implementation of the interface
 * rather than a subclass.
 */
#pragma once

#include "core/native/ILocalNotificationBridge.h"

namespace Velmo::Core::NativeUtils {

// Keeps the ids only (iOS builds schedule nothing here).
class LocalNotificationiOSBridge final : public ILocalNotificationBridge {
public:
    bool OnStart() override;
    void Init() override;
    bool PackageInstalled(const std::string& packgeName) override;
    void RegisterNotify(int id, const std::string& pTitle, const std::string& pContent, int pDelaySecond,
                        bool pIsDailyLoop) override;
    void ClearAllNotifications() override;
    void ClearNotifys(int id) override;
};

} // namespace Velmo::Core::NativeUtils
