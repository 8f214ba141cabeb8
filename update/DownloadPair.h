#pragma once

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>

namespace Velmo::Resources {

// One file to fetch: its file-list ID (Key), its file name below the source and the
// destination roots (Value), the expected MD5 (may be empty), its size in KiB and
// whether it is a plain engine container.
struct DownloadPair {
    std::string Key;
    std::string Value;
    std::string MD5;
    float Size = 0.0f;
    bool isUAb = false;

    // Equal in Key and Value.
    bool operator==(const DownloadPair& o) const { return Key == o.Key && Value == o.Value; }
    std::size_t GetHashCode() const {
        const std::size_t a = std::hash<std::string>{}(Key);
        return a ^ (std::hash<std::string>{}(Value) + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
    }
    std::string ToString() const {
        std::ostringstream out;
        out << "k:" << Key << ",v:" << Value << ",s:" << Size;
        return out.str();
    }
};

} // namespace Velmo::Resources
