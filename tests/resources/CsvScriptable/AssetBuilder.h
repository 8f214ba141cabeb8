#pragma once

// The table build step the tests and benchmarks need: a CSV table turned into a table
// asset column by column (one column per CSV column, of the kind its type key names,
// every cell converted as the list import converts it).

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "resources/Csv/CsvLoader.h"
#include "resources/Csv/detail/CsvText.h"
#include "resources/Csv/detail/TableText.h"
#include "resources/CsvScriptable/CsvScriptableObject.h"
#include "resources/CsvScriptable/CsvScriptableTypeFactory.h"

namespace TableTests {

inline std::shared_ptr<Velmo::CsvScriptable::CsvScriptableObject> BuildAsset(std::string_view csv) {
    using namespace Velmo;
    const Csv::detail::TableText table(csv);
    auto rows = Csv::CsvLoader<int>::ImportAsList("asset", csv);
    if (!rows)
        throw std::runtime_error("no table");
    CsvScriptable::CsvScriptableObject::PropertyMap columns;
    for (std::size_t c = 0; c < table.names.size(); ++c) {
        const auto kind = CsvScriptable::CsvScriptableTypeFactory::Str2Enum().at(table.keys.at(c));
        auto column =
            CsvScriptable::CsvScriptableTypeFactory::Create(kind, table.names[c], static_cast<int>(rows->size()));
        for (std::size_t r = 0; r < rows->size(); ++r) {
            const auto it = (*rows)[r].find(table.names[c]);
            if (it != (*rows)[r].end())
                column->SetRawData(it->second, static_cast<int>(r));
        }
        columns.Set(table.names[c], column);
    }
    auto asset = std::make_shared<CsvScriptable::CsvScriptableObject>();
    asset->SetProperties(columns);
    return asset;
}

} // namespace TableTests
