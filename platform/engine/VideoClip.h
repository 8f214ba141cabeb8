#pragma once

// A video clip as an asset: headless no frames are decoded, so it is the clip's
// description (picture size, frame rate and count) that players and layouts read.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Asset.h"

namespace Engine {

class VideoClip : public Asset {
public:
    explicit VideoClip(std::string name_) : Asset(std::move(name_)) {}

    int width = 0;
    int height = 0;
    double frameRate = 0.0;
    std::uint64_t frameCount = 0;
    std::uint16_t audioTrackCount = 0;

    // Seconds; 0 without a frame rate.
    double length() const { return frameRate > 0.0 ? static_cast<double>(frameCount) / frameRate : 0.0; }

    std::unique_ptr<Asset> Clone() const override { return std::make_unique<VideoClip>(*this); }
};

} // namespace Engine
