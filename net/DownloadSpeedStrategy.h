#pragma once

#include <memory>

#include "net/IChooseAddressStrategy.h"

namespace Velmo::Networking {

// Races the host names themselves: one download of the whole test file each.
class DownloadSpeedStrategy : public IChooseAddressStrategy {
public:
    DownloadSpeedStrategy();
    ~DownloadSpeedStrategy() override;

    void ChooseAddress(std::vector<std::string> hostList, std::vector<int> portList, std::vector<ConnectType> typeList,
                       DnsResult dnsCallback, ChooseResult chooseCallback) override;
    void StopDownload() override;

    struct Race;

private:
    std::shared_ptr<Race> race_;
};

} // namespace Velmo::Networking
