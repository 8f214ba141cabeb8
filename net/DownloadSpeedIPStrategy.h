#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/IChooseAddressStrategy.h"

namespace Velmo::Networking {

// Resolves every host name first (within the settings' DNS time-out) and races up to
// maxTestIpPerUrl of its addresses; each request names the host in its Host header.
// A candidate given as an IP text is raced as it is.
class DownloadSpeedIPStrategy : public IChooseAddressStrategy {
public:
    // A host name's addresses (runs on an engine worker). The system resolver unless
    // replaced (tests).
    using Lookup = std::function<std::vector<std::string>(const std::string& host)>;
    static inline Lookup lookup;

    DownloadSpeedIPStrategy();
    ~DownloadSpeedIPStrategy() override;

    void ChooseAddress(std::vector<std::string> hostList, std::vector<int> portList, std::vector<ConnectType> typeList,
                       DnsResult dnsCallback, ChooseResult chooseCallback) override;
    void StopDownload() override;

    struct Race;

private:
    std::shared_ptr<Race> race_;
};

} // namespace Velmo::Networking
