#include "net/ClientBase.h"

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <utility>
#include <vector>

#include <boost/asio.hpp>

namespace Velmo::Networking {

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(first, last - first + 1);
}

} // namespace

bool ClientBase::IsIpV4AddressValid(const std::string& address) {
    if (address.empty())
        return false;
    static const std::regex pattern(validIpV4AddressRegex, std::regex::ECMAScript | std::regex::icase);
    const std::string trimmed = Trim(address);
    return std::regex_search(trimmed, pattern);
}

bool ClientBase::IsIpV6AddressValid(const std::string& address) {
    if (address.empty())
        return false;
    boost::system::error_code error;
    (void)boost::asio::ip::make_address_v6(address, error);
    return !error;
}

bool ClientBase::IsHostIsAnIPAddress(const std::string& host) {
    return !host.empty() && (IsIpV4AddressValid(host) || IsIpV6AddressValid(host));
}

IPEndPoint ClientBase::GetIPEndPointFromHostName(const std::string& hostName, int port, bool throwIfMoreThanOneIP) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::resolver resolver(io);
    boost::system::error_code error;
    const auto results = resolver.resolve(hostName, "", error);
    std::vector<std::string> addresses;
    if (!error)
        for (const auto& entry : results) {
            std::string text = entry.endpoint().address().to_string();
            if (std::find(addresses.begin(), addresses.end(), text) == addresses.end())
                addresses.push_back(std::move(text));
        }
    if (addresses.empty())
        throw std::invalid_argument("Unable to retrieve address from specified host name. (Parameter 'hostName')");
    if (throwIfMoreThanOneIP && addresses.size() > 1)
        throw std::invalid_argument("There is more that one IP address to the specified host. (Parameter 'hostName')");
    return IPEndPoint{addresses.front(), port};
}

} // namespace Velmo::Networking
