#pragma once

#include <cstdint>

namespace Velmo::Networking {

// The type codes of the built-in codecs (after the standard codes 1 to 18).
enum class InnerSerializerTypeCode : std::int32_t {
    BasicArray = 101,
    CustomArray = 102,
    VariantArray = 103,
    BigString = 104,
    ProtoArray = 105,
    ExtraArray = 106,
};

} // namespace Velmo::Networking
