#pragma once

// The push and analytics SDK's manager: once Firebase is ready it marks the push
// token as not yet uploaded and requests one when none is stored; it notes whether
// the app was opened from a push message (until the next pause).

#include <cstdint>
#include <string>

#include "core/IManager.h"
#include "services/FirebaseHelper.h"

namespace Voru::Game {

class FirebaseManager : public Velmo::Core::IManager {
public:
    inline static bool IsFromNotification = false;
    inline static std::string NotificationConfigId;

    ~FirebaseManager() override;
    void Init() override;
    void Update(std::uint32_t) override {}
    void OnPause() override;
    void OnResume() override {}
    void OnDestroy() override {}

    static void InitializeFirebase();
    static void OnTokenReceived(const std::string&) {}
    static void OnTokenReported() {}
    static void OnMessageReceived(const Velmo::SDK::FirebaseHelper::MessageData& data);

private:
    std::uint64_t _init = 0, _token = 0, _message = 0;
};

} // namespace Voru::Game
