/*
 * Mirrors the "data" level that Graph API replies put around a picture.
 */
#pragma once

#include <tuple>

#include "services/FBPictureData.h"

namespace Velmo::FBSdk {

struct FBUserPicture {
    FBPictureData data;

    static auto Members() { return std::make_tuple(Engine::Member("data", &FBUserPicture::data)); }
};

} // namespace Velmo::FBSdk
