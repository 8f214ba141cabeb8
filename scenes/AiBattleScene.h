#pragma once

// The two-computer test match set up headless, as its scene sets it up: the built-in
// table and physics set, the table's scene objects (playback, ball views, guide-line
// drawer) linked to the scene root, the play mode TwoAiBattle, and the test-match manager
// created by the scene root. The engine's frame loop runs on its virtual clock at 1000
// frames a second. Shared by the runner, its tests and the benchmark.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "match/aibattle/AiBattleGameManager.h"

namespace Voru::App {

class BreakScene;

struct AiBattleSettings {
    std::string contentDir;
    std::optional<int> tableId; // layout ID; empty: the first layout
    int physicsVersion = 0;
    std::uint32_t seed = 1; // the engine's random source: racks, game seeds
    AIBattleMatchMode mode = AIBattleMatchMode::RandomTwoAiScore;
    // The pairs (RandomTwoAiScore); empty: the pair server.
    AiBattleGameManager::PairFetch pairs;
    int replayLimit = 3;
    // Paces the frame loop to the wall clock while pairs are being fetched, so that the
    // fetch's back-off is real time (the runner); tests leave it off.
    bool realTimeFetches = false;
    // Set on the manager before the first shot ends.
    std::function<void(AiBattleGameManager&)> hooks;
};

class AiBattleScene {
public:
    static constexpr float FrameSeconds = 0.001f;

    // Builds the scene and starts the test match (the scene root creates its manager,
    // which asks for its pairs or starts the break study).
    explicit AiBattleScene(const AiBattleSettings& settings);
    ~AiBattleScene();
    AiBattleScene(const AiBattleScene&) = delete;
    AiBattleScene& operator=(const AiBattleScene&) = delete;

    AiBattleGameManager& Match();
    // Steps the frame loop until done() holds or maxFrames ran; the frames run. While a
    // request is in flight each frame also waits on its sockets, up to a frame.
    long long RunFrames(const std::function<bool()>& done, long long maxFrames);

private:
    std::unique_ptr<BreakScene> scene_;
    bool realTimeFetches_ = false;
};

} // namespace Voru::App
