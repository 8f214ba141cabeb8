#pragma once

// What the MAX mediation SDK tells about an ad: the network that filled it, its
// format, the paid revenue and, when the SDK has it, the waterfall that was walked.

#include <optional>
#include <string>

#include "platform/sdk/MaxWaterfallInfo.h"

namespace Sdk {

struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string AdFormat;
    double Revenue = 0.0;
    std::string RevenuePrecision;
    std::string CreativeIdentifier;
    std::optional<MaxWaterfallInfo> WaterfallInfo;
};

} // namespace Sdk
