// libFuzzer harness: what the outside services and scripts hand the service wrappers.
// The first byte picks the reader: a Facebook "/me" reply (FacebookManager::ReadUserInfo),
// a friend-list page with its next link (ReadFriendPage), an app link
// (GetQueryStringToUrl and the deep-link handler), or the help desk's player info
// (ZendeskManager::ParseUserInfo). A reply either reads whole or leaves the record as
// it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/FacebookManager.h"
#include "services/ZendeskManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    using Velmo::FBSdk::FacebookManager;
    switch (data[0] % 4) {
    case 0: {
        Velmo::FBSdk::FBUserInfo user;
        user.name = "kept";
        if (!FacebookManager::ReadUserInfo(text, user) && user.name != "kept")
            std::abort();
        break;
    }
    case 1: {
        Velmo::FBSdk::FBFriendInfo page;
        std::string next = "kept";
        if (!FacebookManager::ReadFriendPage(text, page, next) && (next != "kept" || !page.data.empty()))
            std::abort();
        break;
    }
    case 2: {
        for (const auto& [key, value] : FacebookManager::GetQueryStringToUrl(text))
            if (key.find('&') != std::string::npos || value.find('&') != std::string::npos ||
                key.find('=') != std::string::npos)
                std::abort();
        FacebookManager::OnDeepLink(text);
        break;
    }
    default:
        for (const auto& [id, value] : ZendeskManager::ParseUserInfo(text))
            if (value.find('|') != std::string::npos || value.find('_') != std::string::npos)
                std::abort();
        break;
    }
    return 0;
}
