#pragma once

// The help centre's one entry for the scripts and the start-up panel: opens it on a tab,
// hides the image viewer, and sets the player's hidden request fields and tags.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ZendeskManager {
public:
    // userInfo: pieces "<field id>_<value>" joined by "|"; a piece without "_" or with
    // a field id that is no 64-bit number is skipped, a repeated id keeps the later
    // value. Empty tags leave the requests' tags as they were.
    static void ShowHelpCenter(const std::string& userInfo, const std::vector<std::string>& tags,
                               const std::string& tab);
    static std::map<std::int64_t, std::string> ParseUserInfo(const std::string& userInfo);
};
