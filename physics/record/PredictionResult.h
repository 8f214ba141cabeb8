#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "physics/record/PredictionResultPerT.h"

namespace Voru::Core::Prediction {

// One simulated shot, frame by frame (index = step number). It belongs to the simulator
// that makes it and is overwritten by that simulator's next shot: frames past the last
// step of the current shot may hold old content, so readers go by the simulator's frame
// count of the current shot, not by the list length.
class PredictionResult {
public:
    explicit PredictionResult(IPhysicsPrediction* manager);
    PredictionResult(const PredictionResult&) = delete;
    PredictionResult& operator=(const PredictionResult&) = delete;

    // Records frame frameCount: refills it when it exists, else refills a spare frame of
    // the owner's pool, else creates one. Frames are appended in step order. (Inline: every
    // recorded step refills one.)
    void AddResults(int frameCount, PredictionResultPerT::BallList balls,
                    const PredictionResultPerT::EventList& events) {
        if (static_cast<size_t>(frameCount) < allResults.size()) {
            allResults[static_cast<size_t>(frameCount)]->Update(frameCount, balls, events);
        } else {
            AddFrame(frameCount, balls, events);
        }
    }

    IPhysicsPrediction* manager = nullptr;
    std::vector<std::unique_ptr<PredictionResultPerT>> allResults;
    int64_t randomSeed = 0;        // generator seed of the shot, written by the simulator
    bool needToChangeTurn = false; // written from the simulator's rule copy
    // The simulator stopped the shot at a guard before every ball slept; the frames
    // hold the shot up to that point.
    bool aborted = false;

private:
    void AddFrame(int frameCount, PredictionResultPerT::BallList balls, const PredictionResultPerT::EventList& events);
};

} // namespace Voru::Core::Prediction
