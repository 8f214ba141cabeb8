#pragma once

// The row interface of spreadsheet tables: row types derive from IExcelData<TKey>, are
// default-constructible and list their fields in declaration order through a static
// Members() (platform/engine/Members.h).

#include <concepts>

#include "platform/engine/Members.h"

namespace Velmo::Excel {

template <typename TKey>
struct IExcelData {
    TKey ID{};
};

template <typename T, typename TKey>
concept ExcelRow = std::derived_from<T, IExcelData<TKey>> && Engine::HasMembers<T> && std::default_initializable<T>;

} // namespace Velmo::Excel
