#pragma once

namespace Voru::Core::Rule {

// Points a player earns per shot kind; set by the match set-up (computer players
// take them from their skill rows).
struct PlayerScoreData {
    int basicScore = 0;
    float eightBall = 0.0f;
    float bankShot = 0.0f;
    float kickShot = 0.0f;
    float comboShot = 0.0f;
    float caromShot = 0.0f;
    float kissShot = 0.0f;
    float cornerPocket = 0.0f;
    float sidePocket = 0.0f;
    float rating = 0.0f;

    // All ten values to zero.
    void Reset();
    void CopyFrom(const PlayerScoreData& src);
    // The nine float values divided by 10; basicScore stays.
    void FixScore();

    bool operator==(const PlayerScoreData&) const = default;
};

} // namespace Voru::Core::Rule
