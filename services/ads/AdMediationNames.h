#pragma once

// The names ad back ends shorten adapter and network names to: a name becomes the
// first list entry it contains (case-insensitive), else itself in lower case. One list
// for every back end; any thread.

#include <mutex>
#include <string>
#include <vector>

namespace Velmo::Ads::Base {

class AdMediationNames {
public:
    // At index (clamped to the list).
    static void Insert(const std::string& mediationName, int index);
    static std::string Simplify(const std::string& name);
    static std::vector<std::string> List();
    // Back to the 13 built-in names.
    static void Reset();

private:
    static std::mutex& Lock();
    static std::vector<std::string>& Names();
};

} // namespace Velmo::Ads::Base
