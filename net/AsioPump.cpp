#include "net/AsioPump.h"

#include <memory>

#include "platform/engine/Workers.h"

namespace Velmo::Networking {

namespace {

// Alive while a poll is handed back (dropped with it when the engine resets).
std::weak_ptr<int>& PumpToken() {
    static std::weak_ptr<int> token;
    return token;
}

void Pump(std::shared_ptr<int> token) {
    boost::asio::io_context& io = AsioPump::Io();
    if (io.stopped())
        io.restart();
    io.poll();
    if (!io.stopped())
        Engine::Workers::HandBack([token = std::move(token)] { Pump(token); });
}

} // namespace

boost::asio::io_context& AsioPump::Io() {
    // Never destroyed: sockets and streams held by work still queued at exit (handed
    // back, or in the engine's worker queue) close against a live context.
    static boost::asio::io_context* io = new boost::asio::io_context;
    return *io;
}

void AsioPump::Ensure() {
    if (!PumpToken().expired())
        return;
    auto token = std::make_shared<int>(0);
    PumpToken() = token;
    Engine::Workers::HandBack([token = std::move(token)] { Pump(token); });
}

std::size_t AsioPump::WriteAvailable(boost::asio::ip::tcp::socket& socket, std::span<const std::uint8_t> bytes,
                                     boost::system::error_code& error) {
    socket.non_blocking(true, error);
    std::size_t done = 0;
    while (!error && done < bytes.size())
        done += socket.write_some(boost::asio::buffer(bytes.data() + done, bytes.size() - done), error);
    if (error == boost::asio::error::would_block || error == boost::asio::error::try_again)
        error.clear();
    return done;
}

} // namespace Velmo::Networking
