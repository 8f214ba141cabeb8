/*
 * Keeps two chains of asynchronous operations going, one accepting and one reading, whose handlers
 * run only inside Poll. A new connection replaces the stored socket, resets what was recorded for
 * the last one and starts reading; each successful read appends its bytes and asks for more.
 */
#pragma once

// A TCP server on 127.0.0.1 at a free port, for transport tests. It runs on the test's
// thread: Poll() takes up what is ready, never waiting. One connection at a time.

#include <utility>

#include <boost/asio.hpp>

#include <memory>
#include <string>

namespace NetTest {

class LoopbackServer {
public:
    LoopbackServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) { Accept(); }

    int Port() const { return acceptor_.local_endpoint().port(); }
    void Poll() {
        // An io_context that has run out of work stays stopped, and poll would then do nothing
        // until it is restarted.
        if (io_.stopped())
            io_.restart();
        io_.poll();
    }
    bool Connected() const { return peer_ && peer_->is_open(); }
    int Accepted() const { return accepted_; }
    // Everything received on the current connection.
    const std::string& Received() const { return received_; }
    bool PeerClosed() const { return peerClosed_; }

    // Needs an accepted connection, as peer_ is null until the first accept has been handled in
    // Poll. The write blocks until all bytes are handed over.
    void Send(const std::string& bytes) { boost::asio::write(*peer_, boost::asio::buffer(bytes)); }
    // The pending read then fails on a later Poll, so PeerClosed turns true after a close from
    // this side too.
    void CloseClient() {
        boost::system::error_code ignored;
        peer_->close(ignored);
    }
    // A port nothing listens on: bound, then released.
    static int FreePort() {
        boost::asio::io_context io;
        boost::asio::ip::tcp::acceptor a(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        return a.local_endpoint().port();
    }

private:
    void Accept() {
        acceptor_.async_accept([this](const boost::system::error_code& error, boost::asio::ip::tcp::socket socket) {
            if (error)
                return;
            peer_ = std::make_unique<boost::asio::ip::tcp::socket>(std::move(socket));
            ++accepted_;
            received_.clear();
            peerClosed_ = false;
            Read();
            Accept();
        });
    }
    void Read() {
        peer_->async_read_some(boost::asio::buffer(chunk_),
                               [this, peer = peer_.get()](const boost::system::error_code& error, std::size_t got) {
                                   // A read left over from a replaced connection must not mark the
                                   // new one as closed.
                                   if (peer != peer_.get())
                                       return;
                                   if (error) {
                                       peerClosed_ = true;
                                       return;
                                   }
                                   received_.append(chunk_, got);
                                   Read();
                               });
    }

    // Declared first so that it outlives the acceptor and the socket, which both depend on it.
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::unique_ptr<boost::asio::ip::tcp::socket> peer_;
    char chunk_[4096];
    std::string received_;
    int accepted_ = 0;
    bool peerClosed_ = false;
};

} // namespace NetTest
