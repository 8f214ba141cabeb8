#pragma once

// The registry of named float tuning values: every key has a built-in default and
// an allowed range; a value taken from the server configuration (configJson)
// replaces the default after clamping to the range. Failures are logged, never
// thrown; an unregistered key reads as 0.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Setting/ConfigKeys.h"
#include "platform/engine/JsonUtil.h"

class ConfigLoader {
public:
    // Registers the whole table (InitValueSettings).
    ConfigLoader();

    // The process-wide loader, made on first use.
    static ConfigLoader& instance();
    static float GetVal(const std::string& key) { return instance().GetValue(key); }

    void InitValueSettings();
    // A key added twice is a programming error (std::logic_error).
    bool TryAddKey(const std::string& key, float defaultValue, float minValue, float maxValue);
    float GetValue(const std::string& key) const;
    // Takes one key from configJson, clamped (see the log texts in the source).
    void LoadFromJson(const std::string& key);

    std::unordered_map<std::string, float> valuesDefault;
    std::unordered_map<std::string, float> valuesMin;
    std::unordered_map<std::string, float> valuesMax;
    std::unordered_map<std::string, float> valuesLoaded;
    // The server configuration (a JSON object); none until a caller supplies it.
    std::optional<Engine::Json> configJson;
    std::vector<std::string> keys;
};
