/*
 * Answers questions about the device from one cached set of facts, guarded by a mutex. The cache
 * starts empty: the first Facts or Update fills it from the machine, and Reset empties it so that
 * the next one reads the machine again. Set replaces the whole set without reading anything.
 */
#include "platform/native/Device.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace Native {

namespace {

struct State {
    std::mutex mutex;
    std::optional<DeviceFacts> facts;
};

State& Shared() {
    static auto* s = new State();
    return *s;
}

std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    const auto e = s.find_last_not_of(" \t\r\n");
    // A blank or empty string gives npos for b, which substr would reject by throwing, so that
    // case returns early.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// A file that cannot be opened leaves the line empty, so the caller sees an empty string and no
// error.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

// The value after "key<blanks>:" on the first line of a /proc file that starts with key.
std::optional<std::string> ProcValue(const char* path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        // The key is matched as a prefix only, so the value starts after the first colon: "model
        // name : X" gives "X".
        auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        return Trim(line.substr(colon + 1));
    }
    return std::nullopt;
}

} // namespace

DeviceFacts Device::LinuxDefaults() {
    DeviceFacts f;
    f.platform = 0;
    struct utsname u {};
    if (::uname(&u) == 0)
        f.operatingSystem = std::string(u.sysname) + " " + u.release;
    else
        f.operatingSystem = "Linux";
    f.deviceModel = FirstLine("/sys/class/dmi/id/product_name");
    if (f.deviceModel.empty())
        f.deviceModel = "Linux PC";
    f.deviceUniqueIdentifier = FirstLine("/etc/machine-id");
    f.processorType = ProcValue("/proc/cpuinfo", "model name").value_or("");
    if (auto mhz = ProcValue("/proc/cpuinfo", "cpu MHz")) {
        // stod throws when the text holds no number; the frequency then stays 0. A value such as
        // "2400.5" is cut to 2400.
        try {
            f.processorFrequencyMHz = static_cast<int>(std::stod(*mhz));
        } catch (const std::exception&) {
        }
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    f.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (auto mem = ProcValue("/proc/meminfo", "MemTotal")) {
        try {
            // stoll stops at the blank before the unit: "16384000 kB" becomes 16384000, and
            // divided by 1024 gives 16000.
            f.systemMemoryMB = static_cast<int>(std::stoll(*mem) / 1024); // kB
        } catch (const std::exception&) {
        }
    }
    ::tzset();
    // timezone counts seconds west of UTC and is set by tzset, so the sign is turned: -3600
    // becomes 3600 for UTC+1.
    f.standardUtcOffsetSeconds = -::timezone;
    return f;
}

DeviceFacts Device::Facts() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    if (!s.facts)
        s.facts = LinuxDefaults();
    return *s.facts;
}

void Device::Set(const DeviceFacts& facts) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.facts = facts;
}

void Device::Update(const std::function<void(DeviceFacts&)>& change) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    if (!s.facts)
        s.facts = LinuxDefaults();
    // Runs under the lock, which is not recursive, so the callback must not call Facts, Set,
    // Update or Reset.
    change(*s.facts);
}

void Device::Reset() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.facts.reset();
}

} // namespace Native
