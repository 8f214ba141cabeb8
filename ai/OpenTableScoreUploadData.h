#pragma once

// One uploaded break of the break study: the shot in fixed point (x 100000), its seed,
// the pocketed count, the four group scores and the rack order. Serialised with its
// members as keys, in this order.

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/engine/Members.h"

struct OpenTableScoreUploadData {
    std::int32_t I = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t CueX = 0;
    std::int32_t CueY = 0;
    std::int32_t Phi = 0;
    std::int32_t Deviation = 0;
    std::int64_t RandSeed = 0;
    std::int32_t BallInPocketCount = 0;
    std::int32_t ScoreBall2PocketSolid = 0;
    std::int32_t ScoreWhite2BallSolid = 0;
    std::int32_t ScoreBall2PocketStripe = 0;
    std::int32_t ScoreWhite2BallStripe = 0;
    std::string BallOrder;

    static constexpr auto Members() {
        using T = OpenTableScoreUploadData;
        return std::make_tuple(Engine::Member("I", &T::I), Engine::Member("X", &T::X), Engine::Member("Y", &T::Y),
                               Engine::Member("CueX", &T::CueX), Engine::Member("CueY", &T::CueY),
                               Engine::Member("Phi", &T::Phi), Engine::Member("Deviation", &T::Deviation),
                               Engine::Member("RandSeed", &T::RandSeed),
                               Engine::Member("BallInPocketCount", &T::BallInPocketCount),
                               Engine::Member("ScoreBall2PocketSolid", &T::ScoreBall2PocketSolid),
                               Engine::Member("ScoreWhite2BallSolid", &T::ScoreWhite2BallSolid),
                               Engine::Member("ScoreBall2PocketStripe", &T::ScoreBall2PocketStripe),
                               Engine::Member("ScoreWhite2BallStripe", &T::ScoreWhite2BallStripe),
                               Engine::Member("BallOrder", &T::BallOrder));
    }
};
