/*
 * Tells IP literals from host names and turns a name into an endpoint. The IPv4 check scans by
 * hand for a dotted form anywhere in the trimmed text, while the IPv6 check parses the whole text
 * as one literal. Resolving builds its own io_context for each call, so calls share no state.
 */
#include "net/ClientBase.h"

#include <algorithm>
#include <cctype>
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

namespace {

bool WordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// The pattern matched at s: four runs of 1 to 3 digits joined by dots, a word boundary
// before and after. Scanned by hand: the library's regex search recurses per character
// and a long text could exhaust the stack.
bool V4At(const std::string& t, std::size_t s) {
    if (s > 0 && WordChar(t[s - 1]))
        return false;
    std::size_t i = s;
    for (int group = 0; group < 4; ++group) {
        const std::size_t start = i;
        while (i < t.size() && Digit(t[i]))
            ++i;
        const std::size_t run = i - start;
        // The digit run is taken whole, so 1234.1.1.1 fails here from its first digit, and from
        // its second at the boundary check above.
        if (run == 0 || run > 3)
            return false;
        if (group < 3) {
            if (i >= t.size() || t[i] != '.')
                return false;
            ++i;
        }
    }
    return i == t.size() || !WordChar(t[i]);
}

} // namespace

bool ClientBase::IsIpV4AddressValid(const std::string& address) {
    if (address.empty())
        return false;
    const std::string trimmed = Trim(address);
    for (std::size_t s = 0; s < trimmed.size(); ++s)
        if (Digit(trimmed[s]) && V4At(trimmed, s))
            return true;
    return false;
}

bool ClientBase::IsIpV6AddressValid(const std::string& address) {
    if (address.empty())
        return false;
    // The error_code form reports a bad literal through error instead of throwing; the parsed
    // address itself is not needed.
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
    // The service is left empty because the port comes from the argument, not from the lookup.
    const auto results = resolver.resolve(hostName, "", error);
    std::vector<std::string> addresses;
    if (!error)
        for (const auto& entry : results) {
            std::string text = entry.endpoint().address().to_string();
            // A resolver can list an address more than once; without this test such a host would
            // count as having several and trip throwIfMoreThanOneIP.
            if (std::find(addresses.begin(), addresses.end(), text) == addresses.end())
                addresses.push_back(std::move(text));
        }
    // A failed lookup ends here too, since it leaves the list empty.
    if (addresses.empty())
        throw std::invalid_argument("Unable to retrieve address from specified host name. (Parameter 'hostName')");
    if (throwIfMoreThanOneIP && addresses.size() > 1)
        throw std::invalid_argument("There is more that one IP address to the specified host. (Parameter 'hostName')");
    return IPEndPoint{addresses.front(), port};
}

} // namespace Velmo::Networking
