#include "services/FirebaseManager.h"

#include "core/Tools/PlayerPrefsManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Workers.h"
#include "platform/sdk/FirebaseSdk.h"

namespace Voru::Game {

using Velmo::SDK::FirebaseHelper;

FirebaseManager::~FirebaseManager() {
    FirebaseHelper::InitFirebaseEvent().Unsubscribe(_init);
    FirebaseHelper::TokenReceivedEvent().Unsubscribe(_token);
    FirebaseHelper::MessageReceivedEvent().Unsubscribe(_message);
}

void FirebaseManager::Init() {
    if (!Sdk::FirebaseSdk::googleServicesAvailable)
        return;
    _init = FirebaseHelper::InitFirebaseEvent().Subscribe(&InitializeFirebase);
    _token = FirebaseHelper::TokenReceivedEvent().Subscribe(&OnTokenReceived);
    _message = FirebaseHelper::MessageReceivedEvent().Subscribe(&OnMessageReceived);
}

void FirebaseManager::InitializeFirebase() {
    Velmo::Core::Tools::PlayerPrefsManager::SetInt("FIREBASE_TOKEN_UPLOADED", 0);
    if (!Engine::PlayerPrefs::GetString(FirebaseHelper::TokenKey, "").empty())
        return;
    try {
        Sdk::FirebaseSdk::GetTokenAsync([](const std::string& token) {
            if (token.empty())
                return;
            Engine::Workers::HandBack([token] {
                Engine::PlayerPrefs::SetString(FirebaseHelper::TokenKey, token);
                Engine::PlayerPrefs::Save();
            });
        });
    } catch (const std::exception&) {
        // no token this run
    }
}

void FirebaseManager::OnMessageReceived(const FirebaseHelper::MessageData& data) {
    IsFromNotification = true;
    NotificationConfigId.clear();
    if (auto it = data.find("notice_id"); it != data.end())
        NotificationConfigId = it->second;
}

void FirebaseManager::OnPause() {
    if (!IsFromNotification)
        return;
    IsFromNotification = false;
    NotificationConfigId.clear();
}

} // namespace Voru::Game
