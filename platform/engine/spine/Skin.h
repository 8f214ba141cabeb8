#pragma once

// A named set of attachments by (slot index, attachment key).

#include <map>
#include <string>
#include <utility>

#include "platform/engine/spine/Attachment.h"

namespace Engine::Spine {

class Skin {
public:
    explicit Skin(std::string name_ = "") : name(std::move(name_)) {}
    std::string name;
    std::map<std::pair<int, std::string>, Attachment> attachments;

    const Attachment* GetAttachment(int slotIndex, const std::string& key) const {
        auto it = attachments.find({slotIndex, key});
        return it == attachments.end() ? nullptr : &it->second;
    }
    void SetAttachment(int slotIndex, const std::string& key, Attachment attachment) {
        attachments[{slotIndex, key}] = std::move(attachment);
    }
    // Adds (replacing) every attachment of the other skin.
    void AddSkin(const Skin& other) {
        for (const auto& [k, a] : other.attachments)
            attachments[k] = a;
    }
};

} // namespace Engine::Spine
