/*
 * Keeps typed values in a map and converts them to and from a versioned JSON document. The
 * constructor loads the file once, and the outcome recorded there decides whether Save may write.
 * Getters and setters touch only the map under mutex_; Save takes saveMutex_ first and then,
 * inside Serialize, mutex_. Text JSON cannot hold is stored as hex, and non-finite floats as their
 * bit pattern, so both survive a round trip.
 */
#include "platform/engine/PreferenceStore.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/Utf8.h"

namespace Engine {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "voru-preferences";
// Highest file version Load accepts, and the one Serialize writes.
constexpr int kVersion = 1;

// Text that is not valid UTF-8 cannot be a JSON string; it is kept as hex bytes.
std::string ToHex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    // The unsigned type matters: a negative char would shift to a negative index into digits.
    for (unsigned char c : s) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0xF]);
    }
    return out;
}

// Reverses ToHex and accepts only what it writes: "c3" gives the byte 0xC3, while "C3" or "c"
// throws and makes Load reject the file.
std::string FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0)
        throw std::runtime_error("odd length of hex bytes");
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        throw std::runtime_error("bad hex digit");
    };
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2)
        out.push_back(static_cast<char>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    return out;
}

// Numbers are range-checked before they are converted: a value a store never writes
// (1e20 for an int, a negative float pattern) makes the file unreadable, not undefined.
int ReadInt(const json& v, const std::string& key) {
    if (v.is_number_integer()) {
        // The parser holds non-negative integers as unsigned, so each kind is compared in its own
        // type. Reading 18446744073709551615 as signed would turn it into -1 and pass the range
        // check.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                                   : v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX)
            return static_cast<int>(v.get<std::int64_t>());
    }
    throw std::runtime_error("key \"" + key + "\" has an int value out of range or not an integer");
}

std::uint32_t ReadBits(const json& v, const std::string& key) {
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= UINT32_MAX)
        return static_cast<std::uint32_t>(v.get<std::uint64_t>());
    throw std::runtime_error("key \"" + key + "\" has float bits out of range");
}

float ReadFloat(const json& v, const std::string& key) {
    if (v.is_number()) {
        // Read as double first, because casting a value beyond the float range, such as 1e39, is
        // undefined.
        const double d = v.get<double>();
        if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
            return static_cast<float>(d);
    }
    throw std::runtime_error("key \"" + key + "\" has a float value out of range or not a number");
}

// Whether the file is there and reads as exactly this text.
bool FileHolds(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    // Comparing sizes first avoids reading a file that cannot match. A missing file sets ec and
    // counts as different.
    if (std::filesystem::file_size(file, ec) != text.size() || ec)
        return false;
    try {
        return Files::ReadGuarded(file) == text;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

// Runs only from the constructor, so it takes no lock. It ends with the values loaded, or with an
// empty store whose state tells why.
void PreferenceStore::Load() {
    std::error_code ec;
    // Without a file the state stays Missing, and a later Save creates it.
    if (!std::filesystem::exists(file_, ec))
        return;
    std::string text;
    std::string problem;
    try {
        text = Files::ReadGuarded(file_);
    } catch (const FileError& e) {
        // A file that cannot be read at all (no permission, not a regular file, far too
        // large) is not corrupt: it stays where it is and Save leaves it alone, so
        // nothing the user had is lost.
        Debug::LogError(std::string(e.what()) +
                        "; the preference store is left in place, starts empty and is not saved over");
        loadState_ = LoadState::Unreadable;
        return;
    }
    // Filled separately from values_, so an error halfway through the file leaves no partial set
    // of values behind.
    std::map<std::string, Value> values;
    if (problem.empty()) {
        try {
            json doc = json::parse(text);
            if (!doc.is_object() || doc.value("format", "") != kFormat)
                throw std::runtime_error("not a preference store");
            // A file with a higher version is rejected and goes the way of a corrupt one, rather
            // than being half understood.
            if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<int>() > kVersion)
                throw std::runtime_error("unsupported version");
            const json& entries = doc.at("values");
            if (!entries.is_object())
                throw std::runtime_error("\"values\" is not an object");
            for (const auto& [name, entry] : entries.items()) {
                // When key_hex is present it is the real key, and the member name is only a label.
                const std::string key =
                    entry.contains("key_hex") ? FromHex(entry.at("key_hex").get<std::string>()) : name;
                const std::string type = entry.at("type").get<std::string>();
                if (type == "int") {
                    values[key] = ReadInt(entry.at("value"), key);
                } else if (type == "float") {
                    // Serialize writes bits instead of value for infinities and NaN; finite floats
                    // take the other branch.
                    if (entry.contains("bits"))
                        values[key] = std::bit_cast<float>(ReadBits(entry.at("bits"), key));
                    else
                        values[key] = ReadFloat(entry.at("value"), key);
                } else if (type == "string") {
                    if (entry.contains("hex"))
                        values[key] = FromHex(entry.at("hex").get<std::string>());
                    else
                        values[key] = entry.at("value").get<std::string>();
                } else {
                    // One bad entry rejects the whole file, so a later Save cannot quietly drop
                    // values that were not understood.
                    throw std::runtime_error("key \"" + key + "\" has unknown type \"" + type + "\"");
                }
            }
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    if (problem.empty()) {
        values_ = std::move(values);
        loadState_ = LoadState::Loaded;
        return;
    }
    // Keep the unreadable file for inspection; the store starts empty.
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    // Looks for a free name, trying .corrupt, .corrupt1, .corrupt2 and so on, because a rename may
    // replace an existing file.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = file_;
        aside += ".corrupt" + std::to_string(n);
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Debug::LogError("Preference store " + file_.string() + " is unreadable (" + problem +
                        ") and could not be moved aside (" + ec.message() + "); starting empty");
        return;
    }
    setAside_ = aside;
    loadState_ = LoadState::SetAside;
    Debug::LogError("Preference store " + file_.string() + " is unreadable (" + problem + "); moved it to " +
                    aside.string() + " and started empty");
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // The type check comes before std::get, which would throw on another type. No conversion takes
    // place: a key set to the float 2.0 gives the default here.
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : defaultValue;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                            : defaultValue;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Returns a copy made under the lock, so the caller's text is unaffected by later changes to
    // the key.
    return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                  : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) > 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

// Empties only the memory; the file keeps its old values until Save.
void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

// Builds the text from a consistent view of the map. Keys come out sorted, so equal values give
// equal text, which lets Save recognise an unchanged file.
std::string PreferenceStore::Serialize() const {
    json entries = json::object();
    {
        // Held only while the entries are copied, so other threads need not wait for the text to
        // be formatted.
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : values_) {
            json e;
            if (const int* i = std::get_if<int>(&value)) {
                e = {{"type", "int"}, {"value", *i}};
            } else if (const float* f = std::get_if<float>(&value)) {
                // JSON has no infinity or NaN. Positive infinity is written as bits 2139095040,
                // which Load casts back to the same float. Finite floats widen to double exactly
                // and so read back unchanged.
                if (std::isfinite(*f))
                    e = {{"type", "float"}, {"value", *f}};
                else
                    e = {{"type", "float"}, {"bits", std::bit_cast<std::uint32_t>(*f)}};
            } else {
                const std::string& s = std::get<std::string>(value);
                // dump throws on a string that is not valid UTF-8, so such text must be turned
                // into hex before it gets there.
                if (Utf8::IsValid(s))
                    e = {{"type", "string"}, {"value", s}};
                else
                    e = {{"type", "string"}, {"hex", ToHex(s)}};
            }
            // Keys that are not UTF-8 cannot be JSON member names either.
            if (Utf8::IsValid(key)) {
                entries[key] = std::move(e);
            } else {
                // A key made of the single byte 0xFF gets key_hex "ff" and a member name of a
                // backslash followed by "xff".
                e["key_hex"] = ToHex(key);
                entries["\\x" + ToHex(key)] = std::move(e);
            }
        }
    }
    json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(entries)}};
    return doc.dump(1, '\t') + "\n";
}

bool PreferenceStore::Save() {
    // Taken before Serialize, so a save that waited writes the values as they are when its turn
    // comes. Setters are not blocked during the disk write; what they change after Serialize needs
    // another Save.
    std::lock_guard saving(saveMutex_);
    const std::string text = Serialize();
    std::string why;
    // The state is set only during construction, so this store refuses to save for its whole life,
    // even if the file becomes readable later.
    if (loadState_ == LoadState::Unreadable) {
        Debug::LogError("Could not save the preference store " + file_.string() +
                        ": the file there could not be read, and saving would replace it");
        return false;
    }
    // Compares with the disk rather than a changed flag, so a file deleted or edited by something
    // else is written again.
    if (FileHolds(file_, text))
        return true;
    if (!Files::TryWriteAtomic(file_, text, &why, 0600)) {
        Debug::LogError("Could not save the preference store " + file_.string() + ": " + why);
        return false;
    }
    return true;
}

} // namespace Engine
