/*
 * Holds one node of a tier's condition tree, which can nest to any depth through its own list.
 * Members pairs each field with its text name for code that handles the fields generically.
 */
#pragma once

#include <tuple>
#include <vector>

#include "platform/engine/Members.h"
#include "resources/DeviceLevel/CalculateFunction.h"
#include "resources/DeviceLevel/DeviceLevelConditionType.h"
#include "resources/DeviceLevel/LogicType.h"

namespace Velmo::DeviceLevel {

// One condition of a tier: a device value compared with Value, or (ConditionGroup) the
// nested conditions.
struct DeviceLevelConditionItemData {
    DeviceLevelConditionType ConditionType = DeviceLevelConditionType::ProcessorCount;
    LogicType Logic = LogicType::And;
    ::Velmo::DeviceLevel::CalculateFunction CalculateFunction = ::Velmo::DeviceLevel::CalculateFunction::Less;
    // Uses the unit of ConditionType: for Memory, a device figure of 6144 MB is 6144 / 1024 = 6,
    // so a 6 GB limit is written as 6.
    float Value = 0.0f;
    std::vector<DeviceLevelConditionItemData> Conditions;

    static auto Members() {
        using S = DeviceLevelConditionItemData;
        return std::make_tuple(Engine::Member("ConditionType", &S::ConditionType), Engine::Member("Logic", &S::Logic),
                               Engine::Member("CalculateFunction", &S::CalculateFunction),
                               Engine::Member("Value", &S::Value), Engine::Member("Conditions", &S::Conditions));
    }
};

} // namespace Velmo::DeviceLevel
