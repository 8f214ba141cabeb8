#pragma once

// Per-ball replay texts in the preference store, numbered by replay. No state of its
// own: every value lives in the store. Keys (integers in plain decimal):
//   "ReplayDataCount"                    number of the current replay (the next saves use it)
//   "BallsDataCount"                     highest ball id saved so far; never lowered or deleted
//   "ReplayData_" + ballId + "_" + n     the text of that ball in replay n
//   "Impulse_" + n                       deleted with the replay data; not written here
// A missing integer reads as 0.

#include <string>

namespace BallVoru::Mechanics {

class ReplayManager {
public:
    int GetReplayDataCount() const;
    void AddReplayDataCount();
    int GetBallsDataCount() const;
    // Keeps date (the text to store) for ballId under the current replay number.
    void SaveReplay(int ballId, const std::string& date);
    // The stored text, or the store's default ("") when missing.
    std::string GetReplay(int ballId, int number) const;
    // Deletes the texts of balls 0 to 15 and "Impulse_" of every replay number below
    // the count, then the count itself.
    void DeleteReplayData();

    static std::string ReplayKey(int ballId, int number);
};

} // namespace BallVoru::Mechanics
