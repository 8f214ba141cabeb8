#pragma once

// The converter registries: the CSV loaders' seventeen in registration order, and the
// first match by key or by exact value type.

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "resources/Csv/IConverter.h"

namespace Velmo::Csv::detail {

using ConverterList = std::vector<std::unique_ptr<IConverter>>;

ConverterList CsvConverters();

const IConverter* FindByKey(const ConverterList& list, std::string_view key);
const IConverter* FindByType(const ConverterList& list, std::type_index type);

} // namespace Velmo::Csv::detail
