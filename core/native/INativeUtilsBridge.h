/*
 * Lets NativeUtils call the phone without knowing the platform. A platform that lacks a feature
 * still has to give an answer, such as an empty string, since the methods are pure virtual.
 */
#pragma once

// The platform half of NativeUtils: one implementation per phone platform.

#include <cstdint>
#include <functional>
#include <string>

#include "core/native/HapticTypes.h"

namespace Velmo::Core::NativeUtils {

class INativeUtilsBridge {
public:
    // NativeUtils owns the bridge through a pointer to this type, so deleting it needs a virtual
    // destructor.
    virtual ~INativeUtilsBridge() = default;
    virtual void Vibrate(HapticTypes hapticType) = 0;
    virtual void Vibrate(std::int64_t duration) = 0;
    virtual std::string GetDefaultLanguage() = 0;
    virtual void SendEmail(const std::string& addr, const std::string& title, const std::string& message) = 0;
    virtual std::string GetDeviceIdfa() = 0;
    virtual std::string GetDeviceIdfv() = 0;
    virtual void SaveDeviceCode(const std::string& dcode) = 0;
    virtual std::string GetDeviceCode() = 0;
    virtual std::string GetUdid() = 0;
    virtual void RequestAppTrackingAuthorization() = 0;
    virtual std::string GetAppTrackingAuthorizationStatus() = 0;
    virtual std::string GetCountryCode() = 0;
    virtual bool CheckIsDarkMode() = 0;
    // The answer comes through the callback, not a return value; both bridges accept an empty
    // callback and call a set one before they return.
    virtual void CheckNotificationPermission(const std::function<void(bool)>& callback) = 0;
    virtual double GetLastRespondedFCMSendTime() = 0;
    virtual void OpenURL(const std::string& url) = 0;
};

} // namespace Velmo::Core::NativeUtils
