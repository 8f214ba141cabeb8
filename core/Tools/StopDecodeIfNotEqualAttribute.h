#pragma once

// A mark on a record member (Engine::Member(name, pointer, mark)): when the member
// decodes to a value other than CheckValue, the rest of the record is not decoded
// (its members keep their defaults and no bytes are consumed for them). V is the
// member's type.

namespace Velmo::Core::Tools {

template <typename V>
struct StopDecodeIfNotEqualAttribute {
    V CheckValue;
};

} // namespace Velmo::Core::Tools
