/*
 * Resets, copies and rescales a player's points per shot kind.
 */
#include "rules/PlayerScoreData.h"

namespace Voru::Core::Rule {

void PlayerScoreData::Reset() {
    *this = PlayerScoreData{};
}

void PlayerScoreData::CopyFrom(const PlayerScoreData& src) {
    *this = src;
}

// Each call divides again: a rating of 25 becomes 2.5, then 0.25.
void PlayerScoreData::FixScore() {
    eightBall /= 10.0f;
    bankShot /= 10.0f;
    kickShot /= 10.0f;
    comboShot /= 10.0f;
    caromShot /= 10.0f;
    kissShot /= 10.0f;
    cornerPocket /= 10.0f;
    sidePocket /= 10.0f;
    rating /= 10.0f;
}

} // namespace Voru::Core::Rule
