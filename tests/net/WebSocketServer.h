/*
 * Runs accepting, reading the upgrade request, answering the handshake and reading messages as a
 * chain of asynchronous operations on one io_context, the handler of one step starting the next.
 * That chain advances only inside Poll(), while Send() writes synchronously. A newly accepted
 * socket replaces the current peer, so handlers carry the peer they were started for and drop out
 * once it has been replaced. They also capture this, so the object must stay at one address.
 */
#pragma once

// A WebSocket server (Boost.Beast) on 127.0.0.1 at a free port, for transport tests.
// It runs on the test's thread: Poll() takes up what is ready, never waiting. One
// connection at a time; binary messages received are kept in order.

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <memory>
#include <string>
#include <vector>

namespace NetTest {

class WebSocketServer {
public:
    using Stream = boost::beast::websocket::stream<boost::asio::ip::tcp::socket>;

    // Port 0 lets the system pick a free port. The acceptor already listens when the constructor
    // returns, so a client can connect before the first Poll().
    WebSocketServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) { Accept(); }

    int Port() const { return acceptor_.local_endpoint().port(); }
    std::string Url(const std::string& path = "/game") const {
        return "ws://localhost:" + std::to_string(Port()) + path;
    }
    void Poll() {
        if (io_.stopped())
            io_.restart();
        io_.poll();
    }
    // Closes each new connection before its handshake (a server gone away meanwhile).
    void RefuseHandshakes() { refuse_ = true; }
    bool Connected() const { return peer_ && peer_->is_open(); }
    int Accepted() const { return accepted_; }
    const std::vector<std::string>& Messages() const { return messages_; }
    const std::string& Target() const { return target_; }
    bool PeerClosed() const { return peerClosed_; }

    // Call only once Connected() is true: peer_ is null before the first connection, and a write
    // needs a finished handshake.
    void Send(const std::string& bytes, bool binary = true) {
        peer_->binary(binary);
        peer_->write(boost::asio::buffer(bytes));
    }
    void Close() {
        peer_->async_close(boost::beast::websocket::close_code::going_away, [](const boost::system::error_code&) {});
    }

private:
    void Accept() {
        acceptor_.async_accept([this](const boost::system::error_code& error, boost::asio::ip::tcp::socket socket) {
            if (error)
                return;
            // Counted before the refusal, so refused connections show in Accepted() too.
            ++accepted_;
            if (refuse_) {
                boost::system::error_code ignored;
                socket.close(ignored);
                Accept();
                return;
            }
            peer_ = std::make_unique<Stream>(std::move(socket));
            messages_.clear();
            peerClosed_ = false;
            peer_->set_option(
                boost::beast::websocket::stream_base::decorator([](boost::beast::websocket::response_type&) {}));
            // Both objects must live as long as the read is pending; the handler's shared_ptr
            // copies see to that.
            auto request = std::make_shared<boost::beast::http::request<boost::beast::http::string_body>>();
            auto buffer = std::make_shared<boost::beast::flat_buffer>();
            boost::beast::http::async_read(
                peer_->next_layer(), *buffer, *request,
                [this, request, buffer, peer = peer_.get()](const boost::system::error_code& error, std::size_t) {
                    if (error || peer != peer_.get())
                        return;
                    target_ = std::string(request->target());
                    peer_->async_accept(*request, [this, peer](const boost::system::error_code& error) {
                        if (!error && peer == peer_.get())
                            Read();
                    });
                });
            Accept();
        });
    }
    void Read() {
        peer_->async_read(buffer_, [this, peer = peer_.get()](const boost::system::error_code& error, std::size_t) {
            if (peer != peer_.get())
                return;
            if (error) {
                peerClosed_ = true;
                return;
            }
            messages_.push_back(boost::beast::buffers_to_string(buffer_.data()));
            // async_read appends to the buffer, so without this the next message would start with
            // the bytes of this one.
            buffer_.consume(buffer_.size());
            Read();
        });
    }

    // Declared first so that it is destroyed last: the acceptor and the stream both depend on it.
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::unique_ptr<Stream> peer_;
    boost::beast::flat_buffer buffer_;
    std::vector<std::string> messages_;
    std::string target_;
    int accepted_ = 0;
    bool refuse_ = false;
    bool peerClosed_ = false;
};

} // namespace NetTest
