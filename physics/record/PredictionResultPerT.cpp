#include "physics/record/PredictionResultPerT.h"

#include <cassert>
#include <cstdint>
#include <cstring>

#include "physics/BallListener.h"
#include "physics/record/IPhysicsPrediction.h"

namespace Voru::Core::Prediction {

PredictionResultPerT::PredictionResultPerT(IPhysicsPrediction* manager_, int frameCount_, BallList ballList,
                                           const EventList& eventList)
    : manager(manager_), frameCount(frameCount_) {
    assert(manager != nullptr && "a recorded frame needs its simulator");
    const size_t n = static_cast<size_t>(manager->MaxBallCount);
    balls.resize(n);
    hasVisited.assign(n, 0);
    for (const BallListener* ball : ballList) {
        assert(ball->ID >= 0 && static_cast<size_t>(ball->ID) < n && "ball id outside MaxBallCount");
        balls[static_cast<size_t>(ball->ID)] = std::make_unique<BallInfo>(*ball);
    }
    TakeEvents(eventList);
}

void PredictionResultPerT::TakeEvents(const EventList& source) {
    const int first = manager->predictionEventIndex;
    const int count = manager->predictionEventCountPerT;
    assert(first >= 0 && count >= 0 && static_cast<size_t>(first + count) <= source.size() &&
           "event slice outside the simulator's event list");
    for (int i = first; i < first + count; ++i) {
        events.push_back(source[static_cast<size_t>(i)].get());
    }
}

void PredictionResultPerT::Update(int frameCount_, BallList ballList, const EventList& eventList) {
    frameCount = frameCount_;
    events.clear();
    TakeEvents(eventList);

    const size_t n = balls.size();
    hasVisited.resize(n);
    std::memset(hasVisited.data(), 0, n);
    std::uint8_t* const seen = hasVisited.data();
    std::unique_ptr<BallInfo>* const records = balls.data();
    auto& pool = manager->list_ballInfo;
    for (const BallListener* ball : ballList) {
        assert(ball->ID >= 0 && static_cast<size_t>(ball->ID) < n && "ball id outside MaxBallCount");
        const size_t id = static_cast<size_t>(ball->ID);
        seen[id] = 1;
        if (records[id]) {
            records[id]->Update(*ball);
        } else if (!pool.empty()) {
            records[id] = std::move(pool.front());
            pool.erase(pool.begin());
            records[id]->Update(*ball);
        } else {
            records[id] = std::make_unique<BallInfo>(*ball);
        }
    }
    // The pool is another vector: growing it moves neither array.
    for (size_t id = 0; id < n; ++id) {
        if (seen[id] == 0 && records[id]) {
            pool.push_back(std::move(records[id]));
        }
    }
}

void PredictionResultPerT::CopyBallsInfoTo(std::span<std::unique_ptr<BallInfo>> targetBalls) const {
    assert(targetBalls.size() >= balls.size() && "CopyBallsInfoTo: target shorter than the frame");
    for (size_t i = 0; i < balls.size(); ++i) {
        if (!balls[i]) {
            targetBalls[i].reset();
        } else if (targetBalls[i]) {
            balls[i]->CopyTo(*targetBalls[i]);
        } else {
            targetBalls[i] = std::make_unique<BallInfo>(*balls[i]);
        }
    }
}

} // namespace Voru::Core::Prediction
