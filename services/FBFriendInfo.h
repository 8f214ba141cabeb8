#pragma once

// One page of the Graph API friend list.

#include <tuple>
#include <vector>

#include "services/FBUserInfo.h"

namespace Velmo::FBSdk {

struct FBFriendInfo {
    std::vector<FBUserInfo> data;

    static auto Members() { return std::make_tuple(Engine::Member("data", &FBFriendInfo::data)); }
};

} // namespace Velmo::FBSdk
