#pragma once

// Which mediation adapter filled an ad, and its loaded response (source instance and
// latency) when the SDK has one.

#include <cstdint>
#include <optional>
#include <string>

namespace Sdk {

struct AdapterResponseInfo {
    std::string AdSourceInstanceName;
    std::int64_t LatencyMillis = 0;
};

struct AdResponseInfo {
    std::string MediationAdapterClassName;
    std::optional<AdapterResponseInfo> LoadedAdapterResponseInfo;
};

} // namespace Sdk
