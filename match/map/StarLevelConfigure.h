/*
 * Carries five integers that are zero until set, and lists them by text name in Members().
 */
#pragma once

// A star-challenge level: its difficulty, order and layout id (a data asset).

#include <tuple>

#include "platform/engine/Asset.h"
#include "platform/engine/Members.h"

class StarLevelConfigure : public Engine::Asset {
public:
    int ID = 0;
    int difficulty = 0;
    int distribute_order = 0;
    int ten_mul_start_pocket = 0;
    int star_map_id = 0;

    static constexpr auto Members() {
        using S = StarLevelConfigure;
        // The names are written by hand: renaming a field leaves its text as it was, and a new
        // field is absent here until it is added.
        return std::make_tuple(Engine::Member("ID", &S::ID), Engine::Member("difficulty", &S::difficulty),
                               Engine::Member("distribute_order", &S::distribute_order),
                               Engine::Member("ten_mul_start_pocket", &S::ten_mul_start_pocket),
                               Engine::Member("star_map_id", &S::star_map_id));
    }
};
