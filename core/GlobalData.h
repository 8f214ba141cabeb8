#pragma once

// Small global state: the signed-in user's id (0 until set), read by networking.

#include <cstdint>

namespace Velmo::Core {

struct GlobalData {
    inline static std::int32_t UserID = 0;
};

} // namespace Velmo::Core
