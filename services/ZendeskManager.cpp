/*
 * Opens the help centre, hides the image viewer if the scene has one, and then hands over the
 * request fields and tags, leaving out whichever is empty. ParseUserInfo turns the packed user
 * string into the field map.
 */
#include "services/ZendeskManager.h"

#include <charconv>

#include "platform/sdk/ZendeskSdk.h"
#include "services/ShowImageManager.h"

std::map<std::int64_t, std::string> ZendeskManager::ParseUserInfo(const std::string& userInfo) {
    std::map<std::int64_t, std::string> fields;
    std::size_t start = 0;
    while (start <= userInfo.size()) {
        std::size_t end = userInfo.find('|', start);
        if (end == std::string::npos)
            end = userInfo.size();
        const std::string piece = userInfo.substr(start, end - start);
        // After the last piece this is size + 1, which ends the loop.
        start = end + 1;
        const std::size_t first = piece.find('_');
        if (first == std::string::npos)
            continue;
        std::int64_t id = 0;
        const char* b = piece.data();
        const auto [ptr, ec] = std::from_chars(b, b + first, id);
        // The number must reach exactly to the underscore, so "12a_x" is skipped.
        if (ec != std::errc() || ptr != b + first || first == 0)
            continue;
        const std::size_t second = piece.find('_', first + 1);
        // The value ends at a second underscore: "42_gold_7" stores "gold" under 42.
        fields[id] = piece.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    return fields;
}

void ZendeskManager::ShowHelpCenter(const std::string& userInfo, const std::vector<std::string>& tags,
                                    const std::string& tab) {
    Sdk::ZendeskSdk::OpenHelpCenter(tab);
    if (Zendesk::UI::ShowImageManager::Instance)
        Zendesk::UI::ShowImageManager::Instance->Hide();
    if (!userInfo.empty())
        Sdk::ZendeskSdk::SetRequestCustomFields(ParseUserInfo(userInfo));
    if (!tags.empty())
        Sdk::ZendeskSdk::SetRequestTags(tags);
}
