#include "platform/engine/PreferenceStore.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"

namespace Engine {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "voru-preferences";
constexpr int kVersion = 1;

// Text that is not valid UTF-8 cannot be a JSON string; it is kept as hex bytes.
bool IsUtf8(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (d & 0x3F);
        }
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

std::string ToHex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    for (unsigned char c : s) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0xF]);
    }
    return out;
}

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

std::string Errno(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void PreferenceStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec))
        return;
    std::string text;
    std::string problem;
    {
        std::ifstream in(file_, std::ios::binary);
        if (!in) {
            problem = "cannot be opened";
        } else {
            std::ostringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        }
    }
    std::map<std::string, Value> values;
    if (problem.empty()) {
        try {
            json doc = json::parse(text);
            if (!doc.is_object() || doc.value("format", "") != kFormat)
                throw std::runtime_error("not a preference store");
            if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<int>() > kVersion)
                throw std::runtime_error("unsupported version");
            const json& entries = doc.at("values");
            if (!entries.is_object())
                throw std::runtime_error("\"values\" is not an object");
            for (const auto& [name, entry] : entries.items()) {
                const std::string key =
                    entry.contains("key_hex") ? FromHex(entry.at("key_hex").get<std::string>()) : name;
                const std::string type = entry.at("type").get<std::string>();
                if (type == "int") {
                    values[key] = entry.at("value").get<int>();
                } else if (type == "float") {
                    if (entry.contains("bits"))
                        values[key] = std::bit_cast<float>(entry.at("bits").get<std::uint32_t>());
                    else
                        values[key] = entry.at("value").get<float>();
                } else if (type == "string") {
                    if (entry.contains("hex"))
                        values[key] = FromHex(entry.at("hex").get<std::string>());
                    else
                        values[key] = entry.at("value").get<std::string>();
                } else {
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

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

std::string PreferenceStore::Serialize() const {
    json entries = json::object();
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : values_) {
            json e;
            if (const int* i = std::get_if<int>(&value)) {
                e = {{"type", "int"}, {"value", *i}};
            } else if (const float* f = std::get_if<float>(&value)) {
                if (std::isfinite(*f))
                    e = {{"type", "float"}, {"value", *f}};
                else
                    e = {{"type", "float"}, {"bits", std::bit_cast<std::uint32_t>(*f)}};
            } else {
                const std::string& s = std::get<std::string>(value);
                if (IsUtf8(s))
                    e = {{"type", "string"}, {"value", s}};
                else
                    e = {{"type", "string"}, {"hex", ToHex(s)}};
            }
            // Keys that are not UTF-8 cannot be JSON member names either.
            if (IsUtf8(key)) {
                entries[key] = std::move(e);
            } else {
                e["key_hex"] = ToHex(key);
                entries["\\x" + ToHex(key)] = std::move(e);
            }
        }
    }
    json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(entries)}};
    return doc.dump(1, '\t') + "\n";
}

bool PreferenceStore::Save() {
    std::lock_guard saving(saveMutex_);
    const std::string text = Serialize();
    auto fail = [&](const std::string& why) {
        Debug::LogError("Could not save the preference store " + file_.string() + ": " + why);
        return false;
    };
    std::error_code ec;
    const std::filesystem::path dir = file_.parent_path();
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec)
            return fail("cannot create folder " + dir.string() + " (" + ec.message() + ")");
    }
    std::filesystem::path tmp = file_;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(Errno(("open " + tmp.string()).c_str()));
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        std::string why = Errno(("write " + tmp.string()).c_str());
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    if (::close(fd) != 0) {
        std::string why = Errno(("close " + tmp.string()).c_str());
        ::unlink(tmp.c_str());
        return fail(why);
    }
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        std::string why = Errno(("rename to " + file_.string()).c_str());
        ::unlink(tmp.c_str());
        return fail(why);
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace Engine
