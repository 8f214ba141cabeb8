/*
 * Turns a paid ad impression into analytics rows, optional AppsFlyer events and an entry in the
 * current user's value file. A data set has to be supplied before OnAdPaid does anything, and the
 * base data supplies the fields that its rows start from. The settings, counters and value file
 * share lock_; AddValueLocked, ReadList and WriteList rely on the caller holding it.
 * AddValueLocked numbers the file's entries, and ClearValueBySeq later removes them up to a given
 * number.
 */
#include "services/ads/AdsEventHandler.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "services/BigQueryDataSet.h"
#include "services/LogHelper.h"
#include "services/ads/AdMediationNames.h"

using Velmo::Ads::Base::AdsMode;
using Velmo::Ads::Base::IntegrationType;

namespace {

// The code is sent as "trophy" in ad_log_02 and ad_log_04, but as "integration" in ad_log_03.
int IntegrationCode(IntegrationType type) {
    switch (type) {
    case IntegrationType::Max:
        return 3;
    case IntegrationType::IronSource:
        return 1;
    default:
        return 0;
    }
}

// A kind other than banner or interstitial counts as 2. The code is sent as "ad_group" in
// ad_log_02 and ad_log_04, but as "trophy" in ad_log_03.
int AdGroupCode(AdsMode kind) {
    if (kind == AdsMode::BANNER)
        return 0;
    if (kind == AdsMode::INTERSTITIAL)
        return 1;
    return 2;
}

// Without a value here, OnAdPaid does not set "position" in its rows.
std::optional<int> PositionOf(AdsMode kind) {
    if (kind == AdsMode::INTERSTITIAL)
        return 1;
    if (kind == AdsMode::BANNER)
        return 4;
    return std::nullopt;
}

// The holder is never freed, so it can still be used while static objects are destroyed. The
// shared_ptr inside lets a caller keep its handler alive across a Reset.
std::unique_ptr<std::shared_ptr<AdsEventHandler>>& Live() {
    static auto* live = new std::unique_ptr<std::shared_ptr<AdsEventHandler>>();
    return *live;
}

} // namespace

// The value file.

AdValueDataList AdValueDataList::Parse(const std::string& text) {
    AdValueDataList list;
    try {
        const Engine::Json json = Engine::JsonUtil::Parse(text, "ad value file");
        for (const auto& entry : json.at("DataList"))
            list.DataList.push_back(
                {entry.at("Value").get<std::int64_t>(), entry.at("ValueK").get<int>(), entry.at("Seq").get<int>()});
    } catch (...) {
        // Entries read before the bad one are given up too, so a damaged file never yields part of
        // a list.
        return {};
    }
    return list;
}

std::string AdValueDataList::ToJson() const {
    // Starts as an array, so an empty list is written as [] and not as null, and Parse can read it
    // back.
    Engine::Json entries = Engine::Json::array();
    for (const auto& d : DataList) {
        Engine::Json entry = Engine::Json::object();
        entry["Value"] = d.Value;
        entry["ValueK"] = d.ValueK;
        entry["Seq"] = d.Seq;
        entries.push_back(std::move(entry));
    }
    Engine::Json json = Engine::Json::object();
    json["DataList"] = std::move(entries);
    return Engine::JsonUtil::Dump(json);
}

// The handler.

std::shared_ptr<AdsEventHandler> AdsEventHandler::Instance() {
    if (!Live())
        Live() = std::make_unique<std::shared_ptr<AdsEventHandler>>(std::make_shared<AdsEventHandler>());
    return *Live();
}

void AdsEventHandler::Reset() {
    Live().reset();
}

void AdsEventHandler::Init(std::shared_ptr<Velmo::Logger::BigQueryDataSet> dataSet, const std::string& baseStr) {
    SetDataSet(std::move(dataSet));
    SetBaseData(baseStr);
}

void AdsEventHandler::SetDataSet(std::shared_ptr<Velmo::Logger::BigQueryDataSet> dataSet) {
    std::lock_guard lock(lock_);
    bigQueryDataSet = std::move(dataSet);
}

void AdsEventHandler::SetBaseData(const std::string& baseStr) {
    try {
        // Parsing happens before the lock is taken and before baseData is touched, so refused text
        // leaves the earlier base data in place.
        Engine::Json parsed = Engine::JsonUtil::Parse(baseStr, "ad base data");
        if (!parsed.is_object())
            throw std::runtime_error("not a JSON object");
        std::lock_guard lock(lock_);
        baseData = std::move(parsed);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[AdsEventHandler] base data refused: ") + e.what());
    }
}

void AdsEventHandler::SetIntData(const std::string& key, int val) {
    std::lock_guard lock(lock_);
    // Until base data has been accepted there is no object to write into, and the value is
    // dropped.
    if (baseData)
        (*baseData)[key] = val;
}

void AdsEventHandler::SetStrData(const std::string& key, const std::string& val) {
    std::lock_guard lock(lock_);
    if (baseData)
        (*baseData)[key] = val;
}

void AdsEventHandler::EnableAfLog(bool enable, const std::string& eventName, const std::string& saveMapKey) {
    std::lock_guard lock(lock_);
    enableAfLog = enable;
    afAdRevenueEventName = eventName;
    afAdRevenueMapKey = saveMapKey;
}

void AdsEventHandler::SetUserID(const std::string& uid) {
    std::lock_guard lock(lock_);
    userID = uid;
}

int AdsEventHandler::LastSaveSeq() const {
    std::lock_guard lock(lock_);
    return lastSaveSeq;
}

std::string AdsEventHandler::FormatRevenue(double revenue) {
    if (!std::isfinite(revenue))
        return "0";
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.7f", std::fabs(revenue));
    std::string text = digits;
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    // Works from right to left, so a comma does not shift the places still to come: 1234567 gets
    // commas at 4 and then at 1.
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(static_cast<std::size_t>(i), ",");
    // The minus is kept only if a digit other than zero is left after rounding; -0.00000001 prints
    // as zeros and gets no sign.
    std::string out = (std::signbit(revenue) && text.find_first_not_of("0.") != std::string::npos ? "-" : "") + whole +
                      text.substr(point);
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    return out;
}

void AdsEventHandler::OnAdPaid(AdsMode adType, IntegrationType integrationType, const std::string& adUnit,
                               const std::string& adapter, std::int64_t value, const std::string& currency,
                               const std::string& precision, int valueK) {
    std::lock_guard lock(lock_);
    // Without a data set the impression is dropped whole: no AppsFlyer event and no entry in the
    // value file either.
    if (!bigQueryDataSet)
        return;
    const std::string shortAdapter = Velmo::Ads::Base::AdMediationNames::Simplify(adapter);
    const std::optional<int> position = PositionOf(adType);
    const Engine::Json base = baseData.value_or(Engine::Json::object());
    auto addValue = [&](Engine::Json& row) {
        row["valuemicros"] = value;
        row["value_k"] = valueK;
        row["currency"] = currency;
        row["precision"] = precision;
    };

    // Starts as a copy of the base data, so a field set below replaces a base field of the same
    // name.
    Engine::Json a = base;
    a["seq"] = seq;
    a["trophy"] = IntegrationCode(integrationType);
    a["adunit_id"] = adUnit;
    a["adapter"] = shortAdapter;
    addValue(a);
    a["ad_group"] = AdGroupCode(adType);
    if (position)
        a["position"] = *position;
    // Raised between the two rows: if seq was 5, ad_log_02 and ad_log_04 carry 5 and ad_log_03
    // carries 6.
    ++seq;
    bigQueryDataSet->LogImmediately("ad_log_02", a, true);
    // An impression with a value of zero or less is left out of this table but stays in the other
    // two.
    if (value >= 1)
        bigQueryDataSet->LogImmediately("ad_log_04", a, true);

    Engine::Json b = base;
    b["seq"] = seq;
    b["req_type"] = 8;
    b["trophy"] = AdGroupCode(adType);
    b["integration"] = IntegrationCode(integrationType);
    b["adapter"] = shortAdapter;
    b["adunit_id"] = adUnit;
    addValue(b);
    if (position)
        b["position"] = *position;
    bigQueryDataSet->LogImmediately("ad_log_03", b, true);

    if (enableAfLog) {
        // valueK is how many units of value make one unit of currency, and this scales value to
        // millionths. With valueK 1000000000 and value 5000000, the divisor is 1000, micros is
        // 5000 and the revenue is 0.005. A valueK below a million gives a divisor of 0, which the
        // next line must not divide by.
        const std::int64_t divisor = valueK / 1000000;
        const std::int64_t micros = divisor > 0 ? value / divisor : 0;
        LogHelper::LogAppsFlyerAdRevenue(shortAdapter, micros, currency, integrationType);
        const double revenue = valueK != 0 ? static_cast<double>(value) / valueK : 0.0;
        LogHelper::LogAppsflyerEvent(afAdRevenueEventName, {"af_currency", "af_revenue"},
                                     {currency, FormatRevenue(revenue)});
    }
    AddValueLocked(value, valueK);
}

// The user id becomes part of the file name. If the result is not a plain name there is no file:
// reads then come back empty and writes do nothing.
std::optional<std::filesystem::path> AdsEventHandler::ValueFile() const {
    const std::string name = "ad_revenue_" + userID + ".txt";
    if (!Engine::Files::IsValidName(name, Engine::Files::NameForm::PlainName))
        return std::nullopt;
    return Engine::Files::Resolve(Engine::Application::persistentDataPath(), name);
}

AdValueDataList AdsEventHandler::ReadList() const {
    try {
        if (auto file = ValueFile(); file && std::filesystem::exists(*file))
            return AdValueDataList::Parse(Engine::Files::ReadGuarded(*file));
    } catch (...) {
        // an unreadable file counts as empty
    }
    return {};
}

void AdsEventHandler::WriteList(const AdValueDataList& list) const {
    if (auto file = ValueFile())
        Engine::Files::WriteAtomic(*file, list.ToJson());
}

void AdsEventHandler::AddValueLocked(std::int64_t value, int value_k) {
    try {
        AdValueDataList list = ReadList();
        // Raised before the write, so after a failed write the number is skipped and not given to
        // a second entry.
        ++lastSaveSeq;
        list.DataList.push_back({value, value_k, lastSaveSeq});
        WriteList(list);
    } catch (...) {
        // the recording must never break an ad
    }
}

void AdsEventHandler::AddValueToFile(std::int64_t value, int value_k) {
    std::lock_guard lock(lock_);
    AddValueLocked(value, value_k);
}

void AdsEventHandler::ClearValueBySeq(int seqToClear) {
    std::lock_guard lock(lock_);
    try {
        // Numbering goes on from the last entry left, or from seqToClear if none is. With entries
        // 3, 4 and 5, clearing up to 4 leaves 5 and the next entry gets 6; clearing up to 5
        // empties the list, and the next also gets 6.
        lastSaveSeq = seqToClear;
        AdValueDataList list = ReadList();
        std::erase_if(list.DataList, [&](const AdValueData& d) { return d.Seq <= seqToClear; });
        if (!list.DataList.empty())
            lastSaveSeq = list.DataList.back().Seq;
        WriteList(list);
    } catch (...) {
        // see AddValueLocked
    }
}

// Returns the stored text without parsing it; a missing or unreadable file gives an empty string.
std::string AdsEventHandler::GetValueFileContent() const {
    std::lock_guard lock(lock_);
    try {
        if (auto file = ValueFile(); file && std::filesystem::exists(*file))
            return Engine::Files::ReadGuarded(*file);
    } catch (...) {
    }
    return "";
}
