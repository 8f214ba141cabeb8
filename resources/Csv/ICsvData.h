#pragma once

// The row interface of CSV tables: every row type derives from ICsvData<TKey> (TKey is
// int or std::string), is default-constructible and lists its fields, "ID" and "Saved"
// included, in declaration order through a static Members() (platform/engine/Members.h).
// Columns fill exactly those fields, matched by name.

#include <concepts>
#include <string>

#include "platform/engine/Members.h"

namespace Velmo::Csv {

template <typename TKey>
struct ICsvData {
    TKey ID{};
    // Set by the writer's merge (SaveCsv) on cached rows it wrote.
    bool Saved = false;
};

template <typename T, typename TKey>
concept CsvRow = std::derived_from<T, ICsvData<TKey>> && Engine::HasMembers<T> && std::default_initializable<T>;

} // namespace Velmo::Csv
