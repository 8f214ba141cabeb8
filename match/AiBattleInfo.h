#pragma once

// One game of the test match as its error file and the result database record it:
// the two rows' ids, the pair indices, the game's seed and the MD5 of its shot log.

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "platform/engine/Members.h"

struct AiBattleInfo {
    std::int32_t player1Id = 0;
    std::int32_t player2Id = 0;
    std::int32_t idx1 = 0;
    std::int32_t idx2 = 0;
    std::int64_t randSeed = 0;
    std::string resultMD5;

    AiBattleInfo() = default;
    AiBattleInfo(std::int32_t id1, std::int32_t id2, std::int32_t a, std::int32_t b, std::int64_t seed,
                 std::string hash)
        : player1Id(id1), player2Id(id2), idx1(a), idx2(b), randSeed(seed), resultMD5(std::move(hash)) {}

    static constexpr auto Members() {
        using T = AiBattleInfo;
        return std::make_tuple(Engine::Member("player1Id", &T::player1Id), Engine::Member("player2Id", &T::player2Id),
                               Engine::Member("idx1", &T::idx1), Engine::Member("idx2", &T::idx2),
                               Engine::Member("randSeed", &T::randSeed), Engine::Member("resultMD5", &T::resultMD5));
    }

    // Keys in member order.
    std::string ToJson() const;
};
