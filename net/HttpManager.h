#pragma once

// The HTTP manager: the launcher configuration fetch and its two checks, the country
// lookup at start-up (stored in the preferences and logged as an analytics row), and
// the once-per-second tick of the request helper.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/CountryData.h"
#include "net/LauncherConfig.h"
#include "platform/engine/Coroutine.h"

class HttpManager {
public:
    using ConfigCallback = std::function<void(const LauncherConfig* config, const std::string* error)>;
    static constexpr const char* CONFIG_PATH = "/Config/LauncherConfig.json";
    static constexpr float CONFIG_TIMEOUT_SECONDS = 3.0f;
    static constexpr int CONFIG_RETRIES = 3;

    // GET root + "/Config/LauncherConfig.json?v=" + a random number, 3 s time-out, tried
    // again up to 3 times after a failed request (not after a reply that does not parse);
    // callback once, with the configuration or with the error text. Runs as a task on the
    // framework's task host.
    static void GetLauncherConfig(const std::string& root, ConfigCallback callback);
    // On for `config` when UMPAndroid.EnableUMP is 1 and the app version is not listed
    // in DisableUMPVersions (exact text).
    static bool CheckEnableUmp(const LauncherConfig* config);
    static bool CheckEnableUserCentrics(const LauncherConfig* config);

    // The country lookup's reply; none (with a warning) when it is no such JSON object.
    static std::optional<CountryData> ParseCountryData(const std::string& text);
    // Starts the country lookup at the first endpoint, without waiting.
    static void GetCountryCode();
    static std::string GetBqDataSetName() { return bqDataSetName; }
    // Adds the frame time; each full second the request helper's tick runs.
    static void Update();

    static constexpr float COUNTRY_TIMEOUT_SECONDS = 3.0f;
    static constexpr const char* COUNTRY_TABLE = "country_code_request";
    // The makers' IP lookup service, production first, then test (tried in order).
    inline static std::vector<std::string> countryLookupUrls = {"https://ip.velmo-games.com/IPConnector",
                                                                "https://ip-test.velmo-games.com/IPConnector"};
    inline static int logAddressIndex = 1;
    inline static std::string bqDataSetName = "voru_log";
    inline static float _timer = 0.0f;

    // Defaults, and no lookup endpoint (tests reach nothing outside).
    static void Reset();

private:
    static Engine::Routine RequestCountryCode(int addressIndex);

    // One attempt and, after a failed request, the next ones.
    struct Fetch {
        std::string root;
        ConfigCallback callback;
        // self keeps the fetch alive while the routine runs.
        Engine::Routine Run(std::shared_ptr<Fetch> self, int retryTimes);
    };
};
