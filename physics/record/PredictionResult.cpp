/*
 * Appends a frame beyond those already held, preferring a spare from the simulator's pool to a new
 * allocation.
 */
#include "physics/record/PredictionResult.h"

#include <cassert>

#include "physics/record/IPhysicsPrediction.h"

namespace Voru::Core::Prediction {

PredictionResult::PredictionResult(IPhysicsPrediction* manager_) : manager(manager_) {
    assert(manager != nullptr && "a recorded shot needs its simulator");
}

void PredictionResult::AddFrame(int frameCount, PredictionResultPerT::BallList balls,
                                const PredictionResultPerT::EventList& events) {
    // With 3 frames held, only frameCount 3 fits: the frame is appended, so 5 would land at index
    // 3.
    assert(frameCount >= 0 && static_cast<size_t>(frameCount) == allResults.size() &&
           "frames are recorded in step order");
    auto& pool = manager->list_predictionResultPerT;
    if (!pool.empty()) {
        // Moved out first, because erase destroys whatever the front slot still owns.
        std::unique_ptr<PredictionResultPerT> frame = std::move(pool.front());
        pool.erase(pool.begin());
        // Update keeps the spare's ball array at its existing length, so that length must cover
        // every listed id.
        frame->Update(frameCount, balls, events);
        allResults.push_back(std::move(frame));
        return;
    }
    allResults.push_back(std::make_unique<PredictionResultPerT>(manager, frameCount, balls, events));
}

} // namespace Voru::Core::Prediction
