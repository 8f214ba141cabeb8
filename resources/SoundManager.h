#pragma once

// The sound manager's restart part: its looping sounds and its music are the audio
// sources among the children of the scene object "SoundManager" (looping ones and
// the music channel respectively); both destroys stop them.

class SoundManager {
public:
    static constexpr const char* OBJECT_NAME = "SoundManager";

    static void DestroyAllLoopSound();
    static void DestroyAllBGM();
};
