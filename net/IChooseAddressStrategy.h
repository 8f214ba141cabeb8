#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/ConnectType.h"

namespace Velmo::Networking {

// Called once the candidates are known: how many are raced, seconds spent resolving.
using DnsResult = std::function<void(int count, float dnsTime)>;
// The winner: the address that answered, its port and transport, the host name of its
// list entry, seconds since the race began, and whether nobody answered (then the
// first list entry).
using ChooseResult = std::function<void(const std::string& host, int port, ConnectType type, const std::string& oriHost,
                                        float choseTime, bool isAllFailed)>;

// One race of a small download against every candidate server; the first to answer
// wins. ChooseAddress returns at once; the callbacks come on the main thread, the choose
// callback at most once. Lists of different lengths, or an empty host list, give no
// callback at all. Only Tcp and WebSocket candidates are raced.
class IChooseAddressStrategy {
public:
    virtual ~IChooseAddressStrategy() = default;
    virtual void ChooseAddress(std::vector<std::string> hostList, std::vector<int> portList,
                               std::vector<ConnectType> typeList, DnsResult dnsCallback,
                               ChooseResult chooseCallback) = 0;
    // Ends the race: requests are aborted and no result is reported afterwards.
    virtual void StopDownload() = 0;
};

} // namespace Velmo::Networking
