#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace Engine {

// A sound player on a scene object. Headless it only keeps its state.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool isPlaying() const { return playing_; }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }

private:
    bool playing_ = false;
};

} // namespace Engine
