#pragma once

// The login token and the account-binding state of the current player. The token
// lives in the phone's protected credential storage under "Game_Token"; a token
// that an older build left in the plain preference store is moved there on first
// read (and the plain key deleted), so it is never kept in the clear again. The
// token is never written to a log. Main thread.

#include <string>

class LoginManager {
public:
    inline static std::string PrefKey_GameToken = "Game_Token";
    inline static std::string game_token;
    inline static bool GameTokenDisabled = false;
    inline static bool HasGuest = false;
    inline static std::string BindedFacebook;
    inline static std::string BindedEmail;
    inline static std::string BindedApple;
    inline static std::string BindedGoogle;
    inline static std::string LoginEmailName;
    inline static std::string LoginEmailVerifyCode;
    inline static bool IsLogin = false;

    static constexpr const char* LOGIN_METHOD = "user/login";

    // "" for "user/login" while GameTokenDisabled is set; otherwise GetGameToken().
    static std::string GetGameToken(const std::string& method);
    // The token, read from storage when the in-memory copy is empty.
    static std::string GetGameToken();
    static void SetGameToken(const std::string& token);
    static std::string GetFireBaseToken();
    static bool UsePlayIO();

    // Every field back to its default (a fresh process).
    static void Reset();
};
