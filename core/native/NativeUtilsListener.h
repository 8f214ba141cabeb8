#pragma once

// The scene object "NativeUtilsListener" that receives the phone side's answers by
// method name (Native::NativeMessages), kept across scene loads:
//   "OnRequestATTPermissionFinished"(status)  with AttCallback set: on the main
//       thread, "ATT_STATUS" = status, the preferences saved, AttCallback(status);
//       without a callback the status is dropped;
//   "OnGetNotificationEnabled"(result)        NotificationEnabledCallback(result ==
//       "1"), then the callback is cleared, so each one fires once.
// The callbacks may be set and the methods called from any thread.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/native/NativeMessages.h"

namespace Velmo::Core::NativeUtils {

class NativeUtilsListener : public Engine::Component, public Native::IMessageReceiver {
public:
    static constexpr const char* OBJECT_NAME = "NativeUtilsListener";
    static constexpr const char* ATT_STATUS = "ATT_STATUS";

    using RequestAttResult = std::function<void(const std::string&)>;

    static void Init();
    static bool HasInit();

    static void SetAttCallback(RequestAttResult callback);
    static RequestAttResult AttCallback();
    static void SetNotificationEnabledCallback(std::function<void(bool)> callback);
    static std::function<void(bool)> NotificationEnabledCallback();

    void OnRequestATTPermissionFinished(const std::string& status);
    void OnGetNotificationEnabled(const std::string& result);

    bool ReceiveMessage(const std::string& method, const std::string& argument) override;

    // Back to a fresh process (tests).
    static void Reset();

protected:
    void Awake() override;
};

} // namespace Velmo::Core::NativeUtils
