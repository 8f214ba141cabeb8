#pragma once

// A host name's addresses, looked up on an engine worker (the system's lookup blocks)
// and handed back on the main thread.

#include <functional>
#include <string>
#include <vector>

namespace Velmo::Networking {

struct HostLookup {
    // done(addresses in the system's order, error text); the error is set, and the list
    // empty, when the name does not resolve.
    static void Run(std::string host, int port,
                    std::function<void(std::vector<std::string> addresses, std::string error)> done);
};

} // namespace Velmo::Networking
