#include "physics/record/PredictionResultPerT.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "physics/BallListener.h"
#include "physics/record/IPhysicsPrediction.h"

namespace Voru::Core::Prediction {

// Inline: every recorded frame takes its events.
[[gnu::always_inline]] inline void PredictionResultPerT::TakeEvents(const EventList& source) {
    const int first = manager->predictionEventIndex;
    const int count = manager->predictionEventCountPerT;
    assert(first >= 0 && count >= 0 && static_cast<size_t>(first + count) <= source.size() &&
           "event slice outside the simulator's event list");
    for (int i = first; i < first + count; ++i) {
        events.push_back(source[static_cast<size_t>(i)].get());
    }
}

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

namespace {

using Records = std::unique_ptr<BallInfo>*;
using Pool = std::vector<std::unique_ptr<BallInfo>>;

// Updates the records of the listed balls, taking missing ones from the pool (else new), and
// marks each listed id.
template <class Mark>
void RefillListed(Records records, [[maybe_unused]] size_t n, PredictionResultPerT::BallList ballList, Pool& pool,
                  Mark mark) {
    for (const BallListener* ball : ballList) {
        assert(ball->ID >= 0 && static_cast<size_t>(ball->ID) < n && "ball id outside MaxBallCount");
        const size_t id = static_cast<size_t>(ball->ID);
        mark(id);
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
}

// Hands the record of id back to the pool, if it holds one. The pool is another vector:
// growing it moves neither array.
void Release(Records records, size_t id, Pool& pool) {
    if (records[id]) {
        pool.push_back(std::move(records[id]));
    }
}

} // namespace

void PredictionResultPerT::Update(int frameCount_, BallList ballList, const EventList& eventList) {
    frameCount = frameCount_;
    events.clear();
    TakeEvents(eventList);

    // The records of the listed balls are refilled; those of balls no longer listed go back
    // to the pool, in id order.
    const size_t n = balls.size();
    const Records records = balls.data();
    auto& pool = manager->list_ballInfo;
    if (n > 64) {
        hasVisited.resize(n);
        std::memset(hasVisited.data(), 0, n);
        std::uint8_t* const seen = hasVisited.data();
        RefillListed(records, n, ballList, pool, [seen](size_t id) { seen[id] = 1; });
        for (size_t id = 0; id < n; ++id) {
            if (seen[id] == 0) {
                Release(records, id, pool);
            }
        }
        return;
    }
    std::uint64_t listed = 0;
    RefillListed(records, n, ballList, pool, [&listed](size_t id) { listed |= std::uint64_t{1} << id; });
    const std::uint64_t unlisted = (n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1) & ~listed;
    if (unlisted == 0) {
        return;
    }
    // Every listed id holds a record now. When most ids are unlisted, the records are counted
    // first (no branch per id): when only the listed ids hold one, none goes back.
    const int unlistedCount = std::popcount(unlisted);
    if (2 * unlistedCount > static_cast<int>(n)) {
        int held = 0;
        for (size_t id = 0; id < n; ++id) {
            held += records[id] != nullptr ? 1 : 0;
        }
        if (held == static_cast<int>(n) - unlistedCount) {
            return;
        }
    }
    for (std::uint64_t todo = unlisted; todo != 0; todo &= todo - 1) {
        Release(records, static_cast<size_t>(std::countr_zero(todo)), pool);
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
