#pragma once

// Column kinds of table assets, stored in assets (32-bit): 1-7 scalar, 101-107 array,
// 201-207 nested-array kinds. There is no 102 (no unsigned-integer array).

#include <cstdint>

namespace Velmo::CsvScriptable::Types {

enum class CsvScriptableTypeEnum : std::int32_t {
    Unknown = 0,
    IntType = 1,
    UIntType = 2,
    BoolType = 3,
    FloatType = 4,
    StringType = 5,
    UShortType = 6,
    ByteType = 7,
    IntArrType = 101,
    BoolArrType = 103,
    FloatArrType = 104,
    StringArrType = 105,
    UShortArrType = 106,
    ByteArrType = 107,
    IntArrArrType = 201,
    UShortArrArrType = 206,
    ByteArrArrType = 207,
};

} // namespace Velmo::CsvScriptable::Types
