#pragma once

// One row of the version table "Version.csv" a content server publishes per build
// line: a device at content version ID moves to HotVer, or, when ForceUpdate, must
// install a new app build. Size is informational.

#include <string>
#include <tuple>

#include "resources/Csv/ICsvData.h"

namespace Velmo::Resources {

struct CsvHotfix : Csv::ICsvData<std::string> {
    std::string HotVer;
    float Size = 0.0f;
    bool ForceUpdate = false;

    CsvHotfix() = default;
    CsvHotfix(std::string id, std::string hotVer, float size, bool force)
        : HotVer(std::move(hotVer)), Size(size), ForceUpdate(force) {
        ID = std::move(id);
    }

    // "id:{0},hotv:{1},size:{2},force:{3}" (the size in its shortest text, force as
    // True or False).
    std::string ToString() const;
    // The same row 0; a none sorts first; else by the IDs read as versions.
    static int Compare(const CsvHotfix* x, const CsvHotfix* y);
    int CompareTo(const CsvHotfix* other) const { return Compare(this, other); }

    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("ID", &CsvHotfix::ID), Engine::Member("HotVer", &CsvHotfix::HotVer),
                               Engine::Member("Size", &CsvHotfix::Size),
                               Engine::Member("ForceUpdate", &CsvHotfix::ForceUpdate),
                               Engine::Member("Saved", &CsvHotfix::Saved));
    }
};

} // namespace Velmo::Resources
