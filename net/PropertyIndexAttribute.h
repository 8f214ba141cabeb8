#pragma once

namespace Velmo::Networking {

// A mark on a native record's member (Engine::Member(name, pointer, mark)): its place
// in the body. When any member of a record carries one, the registry writes and reads
// the members by this index (unmarked members count as 0; equal indices keep their
// listed order); otherwise in the listed order.
struct PropertyIndexAttribute {
    int Index = 0;
};

} // namespace Velmo::Networking
