#pragma once

// The one socket context of the transports. Their completions run on the main thread:
// while any operation is outstanding, each frame's handed-back work polls the context
// once (Engine::Workers::HandBack), so no transport has a thread of its own.

#include <cstddef>
#include <cstdint>
#include <span>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace Velmo::Networking {

struct AsioPump {
    static boost::asio::io_context& Io();
    // Call after starting an operation: makes sure the next frames poll the context.
    static void Ensure();
    // Writes what the socket takes now without blocking; returns how much. A full
    // system buffer is no error.
    static std::size_t WriteAvailable(boost::asio::ip::tcp::socket& socket, std::span<const std::uint8_t> bytes,
                                      boost::system::error_code& error);
};

} // namespace Velmo::Networking
