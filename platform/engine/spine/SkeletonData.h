#pragma once

// A skeleton as authored: bones, slots (each on a bone, with a blend mode), skins,
// animations (name and duration in seconds), the atlas materials, and the data
// modifiers attached to it (such as the blend-mode material set).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/spine/BlendMode.h"
#include "platform/engine/spine/Skin.h"

namespace Engine::Spine {

struct SlotData {
    std::string name;
    int boneIndex = 0;
    BlendMode blendMode = BlendMode::Normal;
};

struct SkeletonDataModifier {
    virtual ~SkeletonDataModifier() = default;
};

// Template materials for slots drawn additively, multiplied or screened.
struct BlendModeMaterials : SkeletonDataModifier {
    std::shared_ptr<Material> additiveMaterialTemplate, multiplyMaterialTemplate, screenMaterialTemplate;

    const std::shared_ptr<Material>& Template(BlendMode mode) const {
        static const std::shared_ptr<Material> none;
        switch (mode) {
        case BlendMode::Additive:
            return additiveMaterialTemplate;
        case BlendMode::Multiply:
            return multiplyMaterialTemplate;
        case BlendMode::Screen:
            return screenMaterialTemplate;
        case BlendMode::Normal:
            break;
        }
        return none;
    }
};

class SkeletonData {
public:
    std::vector<std::string> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins; // the first is the default skin
    std::map<std::string, float, std::less<>> animations;
    std::vector<std::shared_ptr<Material>> atlasMaterials;
    std::vector<std::shared_ptr<SkeletonDataModifier>> modifiers;

    const Skin* FindSkin(const std::string& name) const {
        for (const Skin& s : skins)
            if (s.name == name)
                return &s;
        return nullptr;
    }
    const Skin* DefaultSkin() const { return skins.empty() ? nullptr : &skins.front(); }
    // The duration of the animation, or a negative value when there is none of that name.
    float FindAnimation(const std::string& name) const {
        auto it = animations.find(name);
        return it == animations.end() ? -1.0f : it->second;
    }
    int FindSlot(const std::string& name) const {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].name == name)
                return static_cast<int>(i);
        return -1;
    }
};

} // namespace Engine::Spine
