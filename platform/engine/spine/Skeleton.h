#pragma once

// A skeleton's pose: bones (local position, rotation in degrees, scale) and slots
// (colour, attachment), and the skin in use. Headless nothing animates the pose;
// the game, or a test, sets it as the animations would.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/spine/SkeletonData.h"

namespace Engine::Spine {

struct Bone {
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
};

struct Slot {
    const SlotData* data = nullptr;
    int boneIndex = 0;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

class Skeleton {
public:
    Skeleton() = default;
    explicit Skeleton(std::shared_ptr<const SkeletonData> data_) : data(std::move(data_)) {
        if (!data)
            return;
        bones.resize(data->bones.size());
        for (const SlotData& s : data->slots)
            slots.push_back({&s, s.boneIndex});
        if (const Skin* d = data->DefaultSkin())
            skin = std::make_shared<Skin>(*d);
    }

    std::shared_ptr<const SkeletonData> data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::shared_ptr<Skin> skin;
    int setupPoseCount = 0;

    const Bone& BoneOf(const Slot& slot) const {
        static const Bone none;
        return slot.boneIndex >= 0 && slot.boneIndex < static_cast<int>(bones.size())
                   ? bones[static_cast<size_t>(slot.boneIndex)]
                   : none;
    }
    // False (and no change) for a skin the data does not have.
    bool SetSkin(const std::string& name) {
        const Skin* s = data ? data->FindSkin(name) : nullptr;
        if (!s)
            return false;
        skin = std::make_shared<Skin>(*s);
        return true;
    }
    void SetSkin(std::shared_ptr<Skin> s) { skin = std::move(s); }
    void SetToSetupPose() {
        for (Bone& b : bones)
            b = Bone{};
        for (Slot& s : slots)
            s.r = s.g = s.b = s.a = 1.0f;
        ++setupPoseCount;
    }
};

} // namespace Engine::Spine
