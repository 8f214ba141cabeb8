#pragma once

// One row of the atlas table: the atlas id and the asset path of its sprite sheet.

#include <string>
#include <tuple>

#include "platform/engine/Members.h"
#include "resources/Csv/ICsvData.h"

namespace Velmo::Resources {

struct CsvAtlas : Csv::ICsvData<int> {
    std::string Path;

    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("ID", &CsvAtlas::ID), Engine::Member("Path", &CsvAtlas::Path),
                               Engine::Member("Saved", &CsvAtlas::Saved));
    }
};

} // namespace Velmo::Resources
