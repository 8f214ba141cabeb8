/*
 * Stores adapter metadata as an append-only history under one mutex. Setting a key again adds an
 * entry instead of replacing the old one, so Entries shows repeats while GetValue picks out the
 * newest.
 */
#include "platform/sdk/AdapterMetadata.h"

#include <mutex>

namespace Sdk {

namespace {
struct State {
    std::mutex mutex;
    std::vector<AdapterMetadataEntry> entries;
};
State& Shared() {
    static auto* s = new State();
    return *s;
}
} // namespace

void AdapterMetadata::SetValue(const std::string& adapter, const std::string& key, const std::string& value) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.entries.push_back({adapter, key, value});
}

std::optional<std::string> AdapterMetadata::GetValue(const std::string& adapter, const std::string& key) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // Walks from the back so that the latest entry wins: after "1" and then "0" for the same pair,
    // this returns "0".
    for (auto it = s.entries.rbegin(); it != s.entries.rend(); ++it)
        if (it->adapter == adapter && it->key == key)
            return it->value;
    return std::nullopt;
}

std::vector<AdapterMetadataEntry> AdapterMetadata::Entries() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.entries;
}

void AdapterMetadata::Reset() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

} // namespace Sdk
