#pragma once

// The match's sounds, by clip name ("sfx_rack"). The game's sound manager sits on the
// audio decoders, which builds without sound (the determinism build) leave out, so the
// app installs the player; while it is unset a sound is skipped.

#include <functional>
#include <string>

struct MatchSounds {
    static inline std::function<void(const std::string& name)> Player;

    static void Play(const std::string& name) {
        if (Player) {
            Player(name);
        }
    }
};
