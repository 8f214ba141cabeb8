/*
 * Turns the elapsed time into a frame number on each update and shows the sprite of that name.
 */
#include "ui/widgets/FrameAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Sprite.h"
#include "platform/engine/Time.h"
#include "resources/ResourcesManager.h"

std::string FrameAnimation::FrameName(int i) const {
    return i < 10 ? prefix + "0" + std::to_string(i) : prefix + std::to_string(i);
}

void FrameAnimation::Show(const std::string& sprite) {
    // Saves the atlas lookup while the frame stays the same.
    if (sprite == current_)
        return;
    current_ = sprite;
    Engine::Image* img = image.Get();
    if (!img)
        return;
    if (Engine::Sprite* s = ResourcesManager::GetUISprite(atlasName, sprite))
        img->sprite = s->name;
}

void FrameAnimation::Awake() {
    Show(prefix + "00");
}

void FrameAnimation::Update() {
    countTime += Engine::Time::deltaTime();
    const int frames = std::max(1, count);
    // With countTime 2.6, frameTime 0.5 and 4 frames, q is 5 and the frame is 1. The remainder is
    // taken in double, so a large q does not overflow int.
    const double q = frameTime > 0.0f ? std::floor(static_cast<double>(countTime) / frameTime) : 0.0;
    const int i = std::isfinite(q) ? static_cast<int>(std::fmod(q, static_cast<double>(frames))) : 0;
    Show(FrameName(i));
}
