#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "physics/record/BallInfo.h"
#include "physics/record/PredictionEvent.h"

namespace Voru::Core::Prediction {

class IPhysicsPrediction;

// One recorded frame: the state of every ball still in play, indexed by ball id (a
// missing entry is a ball not in play), and the events of the frame. The frame owns its
// ball records; the events belong to the simulator's event list.
class PredictionResultPerT {
public:
    using BallList = std::span<BallListener* const>;
    using EventList = std::vector<std::unique_ptr<PredictionEvent>>;

    // A new frame: MaxBallCount entries, one new record per listed ball, and the owner's
    // current event slice.
    PredictionResultPerT(IPhysicsPrediction* manager, int frameCount, BallList balls, const EventList& events);
    PredictionResultPerT(const PredictionResultPerT&) = delete;
    PredictionResultPerT& operator=(const PredictionResultPerT&) = delete;

    // Refills the frame in place: records of listed balls are updated (or taken from the
    // owner's pool), records of balls no longer listed go back to the pool.
    void Update(int frameCount, BallList balls, const EventList& events);

    // Copies the ball states into the caller's array, keeping its record objects; a
    // missing ball empties the target entry. The target must be at least as long.
    void CopyBallsInfoTo(std::span<std::unique_ptr<BallInfo>> targetBalls) const;

    IPhysicsPrediction* manager = nullptr;
    int frameCount = 0;
    std::vector<std::unique_ptr<BallInfo>> balls;
    // Scratch of Update above 64 balls, 1 for each listed id (fewer are marked in a register).
    std::vector<std::uint8_t> hasVisited;
    std::vector<PredictionEvent*> events;

private:
    void TakeEvents(const EventList& source);
};

} // namespace Voru::Core::Prediction
