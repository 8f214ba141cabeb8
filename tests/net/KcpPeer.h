#pragma once

// A KCP peer on 127.0.0.1 at a free port, for transport tests: a UDP socket and a KCP
// session of its own, answering the first address that writes to it. It runs on the
// test's thread: Poll() takes up what is ready (never waiting) and advances the
// session on the engine's clock. DropEvery(n) loses every n-th datagram it receives.
// In raw mode it keeps the datagrams instead and sends only what the test gives it.

#include <boost/asio.hpp>

#include <memory>
#include <string>
#include <vector>

#include "net/kcp/Kcp.h"
#include "net/kcp/KcpClient.h"

namespace NetTest {

class KcpPeer {
public:
    explicit KcpPeer(std::uint32_t conv = 0, bool raw = false)
        : socket_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}), raw_(raw),
          kcp_(conv, [this](std::span<const std::uint8_t> d) {
              if (haveClient_)
                  socket_.send_to(boost::asio::buffer(d.data(), d.size()), client_);
          }) {
        kcp_.NoDelay(true, 10, 2, true);
        kcp_.WndSize(256, 256);
        Receive();
    }

    int Port() const { return socket_.local_endpoint().port(); }
    void Poll() {
        if (io_.stopped())
            io_.restart();
        io_.poll();
        if (!raw_ && !silent_) {
            kcp_.Update(Velmo::Networking::Kcp::KcpClient::NowMs());
            while (auto m = kcp_.Recv())
                messages_.emplace_back(m->begin(), m->end());
        }
    }
    void DropEvery(int n) { dropEvery_ = n; }
    // Stops answering (a server gone away).
    void GoSilent() { silent_ = true; }
    void Send(const std::string& message) {
        kcp_.Send(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()));
        kcp_.Flush();
    }
    void SendRaw(const std::string& datagram) { socket_.send_to(boost::asio::buffer(datagram), client_); }

    const std::vector<std::string>& Messages() const { return messages_; }
    const std::vector<std::string>& Datagrams() const { return datagrams_; }

private:
    void Receive() {
        socket_.async_receive_from(boost::asio::buffer(buffer_), from_,
                                   [this](const boost::system::error_code& error, std::size_t got) {
                                       if (error)
                                           return;
                                       client_ = from_;
                                       haveClient_ = true;
                                       ++received_;
                                       const bool drop = dropEvery_ > 0 && received_ % dropEvery_ == 0;
                                       if (raw_)
                                           datagrams_.emplace_back(buffer_.data(), buffer_.data() + got);
                                       else if (!drop && !silent_)
                                           kcp_.Input(std::span<const std::uint8_t>(buffer_.data(), got));
                                       Receive();
                                   });
    }

    boost::asio::io_context io_;
    boost::asio::ip::udp::socket socket_;
    bool raw_;
    Velmo::Networking::Kcp::Kcp kcp_;
    std::array<std::uint8_t, 65536> buffer_{};
    boost::asio::ip::udp::endpoint from_, client_;
    bool haveClient_ = false;
    bool silent_ = false;
    int dropEvery_ = 0;
    int received_ = 0;
    std::vector<std::string> messages_;
    std::vector<std::string> datagrams_;
};

} // namespace NetTest
