#pragma once

// A picture of a Graph API user; "widht" is the member's name in the replies the
// game reads.

#include <string>
#include <tuple>

#include "platform/engine/Members.h"

namespace Velmo::FBSdk {

struct FBPictureData {
    int height = 0;
    bool is_silhouette = false;
    std::string url;
    int widht = 0;

    static auto Members() {
        return std::make_tuple(Engine::Member("height", &FBPictureData::height),
                               Engine::Member("is_silhouette", &FBPictureData::is_silhouette),
                               Engine::Member("url", &FBPictureData::url),
                               Engine::Member("widht", &FBPictureData::widht));
    }
};

} // namespace Velmo::FBSdk
