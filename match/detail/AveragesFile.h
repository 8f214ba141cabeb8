#pragma once

// The test match's running-average files ("AIHoleRoundResult.txt", "AIHoleRoundIndex.txt"):
// n comma-separated values, "/" and the number of games N. A new game's values are folded
// in as (average * N + new) / (N + 1); a missing or empty file starts at "/1".
//
// Nothing recorded is lost: a file that exists but cannot be read, or whose text is not
// n numbers, "/" and a positive count, is left as it is and the call fails naming it;
// the new text replaces the file atomically.

#include <filesystem>
#include <string>
#include <vector>

namespace Voru::Match::detail {

struct AveragesFile {
    // Folds `values` into the file; false with the reason (naming the file) in `error`.
    static bool Add(const std::filesystem::path& file, const std::vector<float>& values, std::string& error);
    // The file's text after folding `values` into `text` (empty: the first game);
    // throws std::invalid_argument saying what is wrong with `text`.
    static std::string Fold(const std::string& text, const std::vector<float>& values);
};

} // namespace Voru::Match::detail
