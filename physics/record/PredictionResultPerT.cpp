#include "physics/record/PredictionResultPerT.h"

#include <cassert>
#include <cstdint>

#include "physics/BallListener.h"
#include "physics/record/IPhysicsPrediction.h"

namespace Voru::Core::Prediction {

PredictionResultPerT::PredictionResultPerT(IPhysicsPrediction* manager_, int frameCount_, BallList ballList,
                                           const EventList& eventList)
    : manager(manager_), frameCount(frameCount_) {
    assert(manager != nullptr && "a recorded frame needs its simulator");
    const size_t n = static_cast<size_t>(manager->MaxBallCount);
    balls.resize(n);
    hasVisited.assign(n, false);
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

    hasVisited.assign(balls.size(), false);
    // The visited ids also as bits (the first 64), so the pass below reads no bit vector.
    std::uint64_t visited = 0;
    auto& pool = manager->list_ballInfo;
    for (const BallListener* ball : ballList) {
        assert(ball->ID >= 0 && static_cast<size_t>(ball->ID) < balls.size() && "ball id outside MaxBallCount");
        const size_t id = static_cast<size_t>(ball->ID);
        hasVisited[id] = true;
        visited |= id < 64 ? std::uint64_t{1} << id : 0;
        if (balls[id]) {
            balls[id]->Update(*ball);
        } else if (!pool.empty()) {
            balls[id] = std::move(pool.front());
            pool.erase(pool.begin());
            balls[id]->Update(*ball);
        } else {
            balls[id] = std::make_unique<BallInfo>(*ball);
        }
    }
    for (size_t id = 0; id < balls.size(); ++id) {
        const bool seen = id < 64 ? (visited >> id & 1u) != 0 : static_cast<bool>(hasVisited[id]);
        if (!seen && balls[id]) {
            pool.push_back(std::move(balls[id]));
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
