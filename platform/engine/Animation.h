#pragma once

// The legacy animation component: one state per clip, each with its clip's length,
// a playback speed and a time. Headless nothing is sampled; the states are the state.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Engine {

struct AnimationState {
    std::string name;
    float length = 0.0f;
    float speed = 1.0f;
    float time = 0.0f;
};

class Animation : public Component {
public:
    void AddClip(std::string name, float length) { states_.push_back({std::move(name), length, 1.0f, 0.0f}); }
    std::vector<AnimationState>& states() { return states_; }
    bool isPlaying = false;
    // Starts the clip from its beginning; false (nothing changes) without such a clip.
    bool Play(const std::string& name) {
        for (AnimationState& s : states_)
            if (s.name == name) {
                s.time = 0.0f;
                isPlaying = true;
                playing = name;
                return true;
            }
        return false;
    }
    // The clip last started.
    std::string playing;

private:
    std::vector<AnimationState> states_;
};

} // namespace Engine
