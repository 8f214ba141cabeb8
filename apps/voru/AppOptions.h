#pragma once

// Command-line settings of the app.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Voru::App {

struct AppOptions {
    // Folder of the built-in content (table layouts, physics parameter texts).
    std::string contentDir;
    // Layout id in the table configuration; empty: the first layout.
    std::optional<int> tableId;
    // The break: impulse, cue-tip offsets in ball radii, aim angle in degrees
    // (0 = toward the foot spot, +x), cue elevation in degrees.
    float power = 3800.0f;
    float tipX = 0.0f;
    float tipZ = 0.0f;
    float angleDeg = 0.0f;
    float elevationDeg = 0.0f;
    // Seed of the physics generator and of the rack.
    long long seed = 1;
    // Physics version (truncation width and sub-step rules).
    int physicsVersion = 0;
    // Print the moving balls every n-th frame; 0: only the verdict.
    int every = 0;
    // Print only the verdict: no table, rack, break or playback lines.
    bool quiet = false;
    bool help = false;

    // Parses the arguments the engine's app paths left (Engine::AppPaths::Configure
    // takes --content-dir and --data-dir); contentDir is the content folder they
    // resolved, which --content overrides. Throws std::invalid_argument naming the
    // option on bad input.
    static AppOptions Parse(const std::vector<std::string>& args, const std::string& contentDir);
    // The engine random source's 32-bit seed for the rack, folded from all 64 bits of
    // seed (the same as seed for seeds below 2^32).
    std::uint32_t RackSeed() const;
    static std::string Usage();
};

} // namespace Voru::App
