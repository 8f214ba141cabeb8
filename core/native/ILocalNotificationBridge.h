/*
 * Sets the contract for registering and clearing local notifications by integer id. The id list
 * and the init flag sit in the base, so an implementation inherits them and has to keep them up to
 * date itself.
 */
#pragma once

#include <string>
#include <vector>

namespace Velmo::Core::NativeUtils {

class ILocalNotificationBridge {
public:
    virtual ~ILocalNotificationBridge() = default;
    // The ids registered in this run.
    std::vector<int> RegisterQueue;
    bool Inited = false;
    virtual bool OnStart() = 0;
    virtual void Init() = 0;
    virtual bool PackageInstalled(const std::string& packgeName) = 0;
    virtual void RegisterNotify(int id, const std::string& pTitle, const std::string& pContent, int pDelaySecond,
                                bool pIsDailyLoop) = 0;
    virtual void ClearAllNotifications() = 0;
    virtual void ClearNotifys(int id) = 0;
};

} // namespace Velmo::Core::NativeUtils
