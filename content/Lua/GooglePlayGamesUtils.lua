-- Answers of the Play Games services.
GooglePlayGamesUtils = GooglePlayGamesUtils or {}

-- The authentication at launch (or a manual one) has finished with the plug-in's
-- sign-in status (0: signed in).
function GooglePlayGamesUtils.OnAuthenticationCallback(status)
    GooglePlayGamesUtils.authStatus = status
    GooglePlayGamesUtils.authCount = (GooglePlayGamesUtils.authCount or 0) + 1
end

return GooglePlayGamesUtils
