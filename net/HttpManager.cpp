/*
 * Runs two HTTP lookups as coroutines on the CoroutineManager and keeps their settings in static
 * members. The configuration fetch repeats one address after failed requests and turns the reply
 * into optional sections, which the enable checks combine with the app version. The country lookup
 * instead moves on to the next endpoint after a failure, logs a row for each attempt and stores a
 * parsed reply in PlayerPrefs. Update must be called every frame, since it builds the one-second
 * tick from frame times.
 */
#include "net/HttpManager.h"

#include <algorithm>

#include "core/CoroutineManager.h"
#include "net/CountryData.h"
#include "net/HttpRequestHelper.h"
#include "net/NetLogHooks.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonMembers.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"
#include "platform/native/Device.h"

namespace {

// Reads either kind of section, as they differ only in member names. A missing or null section
// gives no value; a wrong type throws JsonError, which rejects the whole configuration.
template <typename C>
std::optional<C> ReadProvider(const Engine::Json& doc, const char* name, const char* enable, const char* disable) {
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null())
        return std::nullopt;
    const std::string path = std::string("LauncherConfig.") + name;
    if (!it->is_object())
        throw Engine::JsonError(path + " is not an object");
    C c;
    int* enableField;
    std::optional<std::vector<std::string>>* versions;
    // Decided at compile time, because each branch names members of one config type and the branch
    // not taken is never instantiated.
    if constexpr (std::is_same_v<C, UMPConfig>) {
        enableField = &c.EnableUMP;
        versions = &c.DisableUMPVersions;
    } else {
        enableField = &c.EnableUC;
        versions = &c.DisableUCVersions;
    }
    if (auto e = it->find(enable); e != it->end() && !e->is_null()) {
        // Read as 64 bits first, so 2147483648 raises an error instead of being narrowed to a
        // wrong int.
        const auto v = Engine::JsonUtil::ToInt64(*e, path + "." + enable);
        if (v < INT32_MIN || v > INT32_MAX)
            throw Engine::JsonError(path + "." + enable + " is out of range");
        *enableField = static_cast<int>(v);
    }
    // A missing or null list leaves the member as it was, while an empty array stores an empty
    // list; Enabled treats a list without a match as no block.
    if (auto d = it->find(disable); d != it->end() && !d->is_null()) {
        if (!d->is_array())
            throw Engine::JsonError(path + "." + disable + " is not an array");
        std::vector<std::string> list;
        for (const auto& v : *d) {
            if (!v.is_string())
                throw Engine::JsonError(path + "." + disable + " holds a value that is not a string");
            list.push_back(v.get<std::string>());
        }
        *versions = std::move(list);
    }
    return c;
}

// Any value other than 1 means off. With 1 and the list {"1.2"}, version "1.2" is off and "1.2.0"
// is on, since whole texts are compared.
bool Enabled(int enable, const std::optional<std::vector<std::string>>& disabled) {
    if (enable != 1)
        return false;
    if (!disabled)
        return true;
    const std::string version = Native::Device::Facts().appVersion;
    return std::find(disabled->begin(), disabled->end(), version) == disabled->end();
}

} // namespace

LauncherConfig LauncherConfig::Parse(const std::string& text) {
    const Engine::Json doc = Engine::JsonUtil::Parse(text, "LauncherConfig");
    if (!doc.is_object())
        throw Engine::JsonError("LauncherConfig is not a JSON object");
    LauncherConfig c;
    c.UMPAndroid = ReadProvider<UMPConfig>(doc, "UMPAndroid", "EnableUMP", "DisableUMPVersions");
    c.UMPiOS = ReadProvider<UMPConfig>(doc, "UMPiOS", "EnableUMP", "DisableUMPVersions");
    c.UCAndroid = ReadProvider<UsercentricsConfig>(doc, "UCAndroid", "EnableUC", "DisableUCVersions");
    c.UCiOS = ReadProvider<UsercentricsConfig>(doc, "UCiOS", "EnableUC", "DisableUCVersions");
    return c;
}

// A null config or a missing UMPAndroid section counts as off; the iOS section is not consulted.
bool HttpManager::CheckEnableUmp(const LauncherConfig* config) {
    return config && config->UMPAndroid &&
           Enabled(config->UMPAndroid->EnableUMP, config->UMPAndroid->DisableUMPVersions);
}

bool HttpManager::CheckEnableUserCentrics(const LauncherConfig* config) {
    return config && config->UCAndroid && Enabled(config->UCAndroid->EnableUC, config->UCAndroid->DisableUCVersions);
}

void HttpManager::GetLauncherConfig(const std::string& root, ConfigCallback callback) {
    // On the heap because Run is a member coroutine that reads these fields after this function
    // has returned.
    auto fetch = std::make_shared<Fetch>(Fetch{root, std::move(callback)});
    // Taken before fetch is moved into the argument. The coroutine's own copy of that argument
    // then keeps the object alive.
    Fetch* f = fetch.get();
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(nullptr, f->Run(std::move(fetch), CONFIG_RETRIES));
}

// retryTimes counts the repeats after the first attempt: starting at 3 it allows four requests,
// and the error of the last one is reported. The next attempt follows without a pause.
Engine::Routine HttpManager::Fetch::Run(std::shared_ptr<Fetch> self, int retryTimes) {
    (void)self;
    for (;;) {
        auto request = Engine::WebRequest::Get(root + CONFIG_PATH + "?v=" + std::to_string(Engine::Random::value()));
        request->timeoutSeconds = CONFIG_TIMEOUT_SECONDS;
        request->Send();
        co_await request->Done();
        if (request->result() == Engine::WebRequest::Result::Success) {
            // Copied out before the request is released.
            const std::string text = request->text();
            request.reset();
            try {
                // A local, so the pointer given to the callback is valid only during the call.
                const LauncherConfig config = LauncherConfig::Parse(text);
                if (callback)
                    callback(&config, nullptr);
            } catch (const Engine::JsonError& e) {
                const std::string message = e.what();
                if (callback)
                    callback(nullptr, &message);
            }
            co_return;
        }
        const std::string error = request->error();
        request.reset();
        if (retryTimes <= 0) {
            if (callback)
                callback(nullptr, &error);
            co_return;
        }
        --retryTimes;
    }
}

void HttpManager::Update() {
    _timer += Engine::Time::deltaTime();
    if (_timer >= 1.0f) {
        // Set to zero, not reduced by one second: frames of 0.4 s tick on the third, at 1.2, and
        // the extra 0.2 is dropped. A single 5 s frame gives one tick.
        _timer = 0.0f;
        HttpRequestHelper::UpdateBySecond();
    }
}

void HttpManager::Reset() {
    countryLookupUrls.clear();
    logAddressIndex = 1;
    bqDataSetName = "voru_log";
    _timer = 0.0f;
}

void HttpManager::GetCountryCode() {
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(nullptr, RequestCountryCode(0));
}

namespace {

const char* ResultName(Engine::WebRequest::Result result) {
    switch (result) {
    case Engine::WebRequest::Result::InProgress:
        return "InProgress";
    case Engine::WebRequest::Result::Success:
        return "Success";
    case Engine::WebRequest::Result::ConnectionError:
        return "ConnectionError";
    case Engine::WebRequest::Result::ProtocolError:
        return "ProtocolError";
    }
    return "";
}

// Each value is written as text. Without data the location fields are empty strings, so a failed
// attempt has the same columns as a good one.
void LogCountryRow(int addressIndex, const Engine::WebRequest& request, const CountryData* data) {
    Engine::Json row = Engine::Json::object();
    row["ctime"] = std::to_string(Engine::DateTime::UnixTimeMilliseconds() / 1000);
    row["user_id"] = Engine::PlayerPrefs::GetString("User_ID");
    row["addressIndex"] = std::to_string(addressIndex);
    row["result"] = ResultName(request.result());
    row["error"] = request.error();
    row["responseCode"] = std::to_string(request.responseCode());
    row["countryCode"] = data ? data->CountryCode : "";
    row["countryName"] = data ? data->CountryName : "";
    row["city"] = data ? data->CityName : "";
    row["subdivision"] = data ? data->Subdivision : "";
    row["ip"] = data ? data->IP : "";
    NetLogHooks::Delay(HttpManager::COUNTRY_TABLE, Engine::JsonUtil::Dump(row));
}

} // namespace

// A JsonError ends here as an empty result, so the lookup coroutine can still log its row.
std::optional<CountryData> HttpManager::ParseCountryData(const std::string& text) {
    try {
        const Engine::Json json = Engine::JsonUtil::Parse(text, "country lookup");
        CountryData parsed;
        Engine::JsonMembers::Fill(parsed, json, "CountryData");
        return parsed;
    } catch (const Engine::JsonError& e) {
        Engine::Debug::LogWarning(std::string("[HttpManager] country lookup: ") + e.what());
        return std::nullopt;
    }
}

Engine::Routine HttpManager::RequestCountryCode(int addressIndex) {
    for (;;) {
        // Ends without a result when the endpoints run out, which also covers an empty list.
        if (addressIndex < 0 || addressIndex >= static_cast<int>(countryLookupUrls.size()))
            co_return;
        auto request = Engine::WebRequest::Get(countryLookupUrls[static_cast<std::size_t>(addressIndex)]);
        request->timeoutSeconds = COUNTRY_TIMEOUT_SECONDS;
        request->Send();
        co_await request->Done();
        if (request->result() == Engine::WebRequest::Result::Success) {
            // A successful request ends the search even if its body does not parse; the row is
            // then logged without a location and the preferences keep their old values.
            const std::optional<CountryData> data = ParseCountryData(request->text());
            LogCountryRow(addressIndex, *request, data ? &*data : nullptr);
            if (data) {
                // The same code goes under two keys, "country" and "Country_Code".
                Engine::PlayerPrefs::SetString("country", data->CountryCode);
                Engine::PlayerPrefs::SetString("Country_Code", data->CountryCode);
                Engine::PlayerPrefs::SetString("Country_Name", data->CountryName);
                Engine::PlayerPrefs::SetString("City_Name", data->CityName);
                Engine::PlayerPrefs::SetString("Subdivision", data->Subdivision);
                Engine::PlayerPrefs::SetString("Saved_IP", data->IP);
                Engine::PlayerPrefs::Save();
            }
            co_return;
        }
        LogCountryRow(addressIndex, *request, nullptr);
        request.reset();
        // Each endpoint gets one attempt: with two in the list, index 2 ends the loop above.
        ++addressIndex;
    }
}
