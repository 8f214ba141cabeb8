/*
 * Keeps the login token in memory, backed by the protected credential store, and answers a few
 * preference-based questions. Reads go from the memory copy to the credential store and last to
 * the old preference key; writes go to memory first and then to the store. The plain copy is
 * deleted only after the store has accepted the token.
 */
#include "core/login/LoginManager.h"

#include "core/Tools/PlayerPrefsManager.h"
#include "platform/engine/Debug.h"
#include "platform/native/CredentialStore.h"

using Velmo::Core::Tools::PlayerPrefsManager;

namespace {

std::string ReadStoredToken() {
    if (auto token = Native::CredentialStore::Get(LoginManager::PrefKey_GameToken))
        return *token;
    if (!PlayerPrefsManager::HasKey(LoginManager::PrefKey_GameToken))
        return {};
    // A token of an older build, kept in the clear: move it into the protected store.
    std::string token = PlayerPrefsManager::GetString(LoginManager::PrefKey_GameToken, "");
    // If the store refuses the token, the plain copy stays, so the player's login is not lost and
    // the move is tried again when the token is next read from storage.
    if (Native::CredentialStore::Set(LoginManager::PrefKey_GameToken, token)) {
        PlayerPrefsManager::Clear(LoginManager::PrefKey_GameToken);
        PlayerPrefsManager::Save();
    } else {
        Engine::Debug::LogWarning("The login token stays in the preference store until the protected store works");
    }
    return token;
}

} // namespace

std::string LoginManager::GetGameToken(const std::string& method) {
    // Loaded before the method is checked, so a token in the old place is moved even when this
    // call returns "".
    std::string token = GetGameToken();
    if (GameTokenDisabled && method == LOGIN_METHOD)
        return {};
    return token;
}

std::string LoginManager::GetGameToken() {
    // An empty token counts as not loaded, so storage is asked again on each call until one is
    // found.
    if (game_token.empty())
        game_token = ReadStoredToken();
    return game_token;
}

void LoginManager::SetGameToken(const std::string& token) {
    // Set before storing, so this run can use the token even if the store fails.
    game_token = token;
    if (!Native::CredentialStore::Set(PrefKey_GameToken, token)) {
        Engine::Debug::LogError("The login token could not be stored; it is kept for this run only");
        return;
    }
    if (PlayerPrefsManager::HasKey(PrefKey_GameToken)) {
        PlayerPrefsManager::Clear(PrefKey_GameToken);
        PlayerPrefsManager::Save();
    }
}

std::string LoginManager::GetFireBaseToken() {
    return PlayerPrefsManager::GetString("FIREBASE_TOKEN", "");
}

// Both preferences must be non-zero; an absent one counts as 0.
bool LoginManager::UsePlayIO() {
    if (PlayerPrefsManager::GetInt("ingame", 0) == 0)
        return false;
    return PlayerPrefsManager::GetInt("usePlayerIO", 0) != 0;
}

// Storage is left alone, so the next GetGameToken() reads the stored token again.
void LoginManager::Reset() {
    PrefKey_GameToken = "Game_Token";
    game_token.clear();
    GameTokenDisabled = false;
    HasGuest = false;
    BindedFacebook.clear();
    BindedEmail.clear();
    BindedApple.clear();
    BindedGoogle.clear();
    LoginEmailName.clear();
    LoginEmailVerifyCode.clear();
    IsLogin = false;
}
