#pragma once

#include <tuple>

#include "platform/engine/Members.h"
#include "platform/engine/Vector2Int.h"
#include "resources/DeviceLevel/IOSDeviceType.h"

namespace Velmo::DeviceLevel {

// Apple models of one kind between two model versions (x major, y minor), inclusive.
struct IOSDeviceVersionRange {
    IOSDeviceType DeviceType = IOSDeviceType::iPhone;
    Engine::Vector2Int MinVersion;
    Engine::Vector2Int MaxVersion;

    static auto Members() {
        using S = IOSDeviceVersionRange;
        return std::make_tuple(Engine::Member("DeviceType", &S::DeviceType),
                               Engine::Member("MinVersion", &S::MinVersion),
                               Engine::Member("MaxVersion", &S::MaxVersion));
    }
};

} // namespace Velmo::DeviceLevel
