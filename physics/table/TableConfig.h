#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "physics/table/TableData.h"

namespace Voru::Core::Physics {

// A layout text or layout that cannot be used; the message names the member.
class TableConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every table layout the game offers.
struct TableConfig {
    std::vector<TableData> TableDatas;

    // Reads the layout text. Missing members keep their defaults and unknown members
    // are ignored; text that is not JSON, or a member of the wrong type, throws
    // TableConfigError naming it (for example "TableDatas[0].Pockets[2].Radius"). So
    // does a layout that parses but makes no table: a pocket radius that is not
    // positive, two equal jaw points of a pocket, an adjacent edge that is not one of
    // the cushion sides, the head spot on the foot spot, a spot outside TableArea.
    static TableConfig Parse(std::string_view text);
};

} // namespace Voru::Core::Physics
