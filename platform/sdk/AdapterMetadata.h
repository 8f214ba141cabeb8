#pragma once

// The ad mediation SDK's per-adapter metadata (consent flags and the like) as a
// recording stand-in: what was set, per adapter and key, in order.

#include <optional>
#include <string>
#include <vector>

namespace Sdk {

struct AdapterMetadataEntry {
    std::string adapter;
    std::string key;
    std::string value;
    bool operator==(const AdapterMetadataEntry&) const = default;
};

class AdapterMetadata {
public:
    // The adapter of the engine maker's own ad network.
    static constexpr const char* ENGINE_AD_NETWORK = "EngineAdNetwork";

    static void SetValue(const std::string& adapter, const std::string& key, const std::string& value);
    // The latest value set; none when never set.
    static std::optional<std::string> GetValue(const std::string& adapter, const std::string& key);
    static std::vector<AdapterMetadataEntry> Entries();
    static void Reset();
};

} // namespace Sdk
