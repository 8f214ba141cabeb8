#pragma once

// A Graph API user as the replies of "/me" and the friend list give it.

#include <string>
#include <tuple>

#include "services/FBUserPicture.h"

namespace Velmo::FBSdk {

struct FBUserInfo {
    std::string id;
    std::string name;
    std::string email;
    FBUserPicture picture;

    static auto Members() {
        return std::make_tuple(Engine::Member("id", &FBUserInfo::id), Engine::Member("name", &FBUserInfo::name),
                               Engine::Member("email", &FBUserInfo::email),
                               Engine::Member("picture", &FBUserInfo::picture));
    }
};

} // namespace Velmo::FBSdk
