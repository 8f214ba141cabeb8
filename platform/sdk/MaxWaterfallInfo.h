#pragma once

// The waterfall the MAX mediation SDK walked for one load: its name, how long it
// took, and one response per network line tried.

#include <cstdint>
#include <string>
#include <vector>

namespace Sdk {

struct MaxWaterfallInfo {
    enum class LoadState { AdLoadNotAttempted, AdLoaded, FailedToLoad };
    struct NetworkResponse {
        LoadState AdLoadState = LoadState::AdLoadNotAttempted;
        bool IsBidding = false;
        std::string NetworkName;
    };

    std::string Name;
    std::int64_t LatencyMillis = 0;
    std::vector<NetworkResponse> NetworkResponses;
};

} // namespace Sdk
