#pragma once

// Writes to one TCP socket in order without blocking the main thread: what the system
// takes at once is written now (so a close right after a burst of sends still sends
// them, as a plain write would), the rest through asynchronous writes, one after
// another. Owned by the link that owns the socket; keep is that link, held by every
// outstanding write.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/ip/tcp.hpp>

namespace Velmo::Networking {

class StreamWriteQueue {
public:
    // failed(error text + "\n,proto:<id>") once when a write fails (what is queued is
    // dropped then).
    using Failed = std::function<void(const std::string& message)>;

    void Write(boost::asio::ip::tcp::socket& socket, std::shared_ptr<void> keep, std::vector<std::uint8_t> bytes,
               std::uint16_t id, Failed failed);
    // Closes the socket once everything queued is written.
    void CloseWhenWritten(boost::asio::ip::tcp::socket& socket);

private:
    void Next(boost::asio::ip::tcp::socket& socket, std::shared_ptr<void> keep);

    struct Pending {
        std::vector<std::uint8_t> bytes;
        std::uint16_t id = 0;
        Failed failed;
    };
    std::deque<Pending> writes_;
    bool writing_ = false;
    bool closeWhenWritten_ = false;
};

} // namespace Velmo::Networking
