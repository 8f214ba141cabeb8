#pragma once

// An animator controller as an asset: its states, each playing a clip (named, as
// the clips are assets of their own) at a speed, and the state it starts in.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Asset.h"

namespace Engine {

struct AnimatorState {
    std::string name;
    std::string clip; // the clip's name; "" for an empty state
    float speed = 1.0f;
};

class RuntimeAnimatorController : public Asset {
public:
    explicit RuntimeAnimatorController(std::string name_) : Asset(std::move(name_)) {}

    std::vector<AnimatorState> states;
    std::string defaultState; // one of the states' names ("" only without states)

    const AnimatorState* FindState(const std::string& stateName) const {
        for (const AnimatorState& s : states)
            if (s.name == stateName)
                return &s;
        return nullptr;
    }

    std::unique_ptr<Asset> Clone() const override { return std::make_unique<RuntimeAnimatorController>(*this); }
};

} // namespace Engine
