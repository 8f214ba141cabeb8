#pragma once

// The audio output's configuration; Reset applies a new one (headless: kept).

namespace Engine {

enum class SpeakerMode : int { Mono = 1, Stereo = 2, Quad = 3, Surround = 4, Mode5point1 = 5, Mode7point1 = 6 };

struct AudioConfiguration {
    SpeakerMode speakerMode = SpeakerMode::Stereo;
    int sampleRate = 48000;
    int dspBufferSize = 1024;
    bool operator==(const AudioConfiguration&) const = default;
};

struct AudioSettings {
    static AudioConfiguration GetConfiguration();
    static bool Reset(const AudioConfiguration& config);
    static int ResetCount();
};

} // namespace Engine
