#pragma once

// A sprite-sequence animation on an image: sprites "<prefix>00", "<prefix>01", ... of an
// atlas, one every frameTime seconds, looping over count frames.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Image.h"

class FrameAnimation : public Engine::Component {
public:
    FrameAnimation() = default;
    FrameAnimation(const FrameAnimation&) = default;

    Engine::Ref<Engine::Image> image;
    std::string atlasName;
    std::string prefix;
    // Frames; at least 1 (less counts as 1).
    int count = 1;
    // Seconds a frame; at or below 0 the first frame stays.
    float frameTime = 1.0f;
    float countTime = 0.04f;

    // The sprite name of frame i.
    std::string FrameName(int i) const;
    // The frame's sprite name last shown (the image keeps its sprite when the atlas lacks it).
    const std::string& currentFrame() const { return current_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(const std::string& sprite);
    std::string current_;
};
