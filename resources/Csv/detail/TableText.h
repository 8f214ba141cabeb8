#pragma once

// A table text cut into records, with its header: column names (record 0, the first
// name without a leading byte-order mark) and type keys (record 1).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/Csv/CsvValue.h"

namespace Velmo::Csv::detail {

struct TableText {
    char separator = ',';
    std::vector<std::string_view> records;
    std::vector<std::string> names;
    std::vector<std::string> keys;

    // Cuts the records; the header is read only when there are at least three.
    explicit TableText(std::string_view text);
    bool IsTable() const { return records.size() >= 3; }
};

// The "[Csv] Error Format:  row <r>col <c>:<key>/<cell><description>" line of a cell
// that failed; `file` non-empty gives the list import's form "[Csv] Error Format: file<file> row ...".
void LogCellError(std::string_view file, std::size_t row, std::size_t col, std::string_view key, std::string_view cell,
                  std::string_view description);

// Key forms of the two key types.
template <typename TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_same_v<TKey, std::string>)
        return key;
    else
        return std::to_string(key);
}

template <typename TKey>
std::optional<TKey> KeyFromValue(const CsvValue& value) {
    if (const TKey* k = std::get_if<TKey>(&value))
        return *k;
    return std::nullopt;
}

// A key cell converted as the general type conversion does (integer text for int keys).
template <typename TKey>
std::optional<TKey> KeyFromText(std::string_view text);

} // namespace Velmo::Csv::detail
