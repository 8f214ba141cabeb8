#pragma once

// The one socket context of the transports. Their completions run on the main thread:
// while any operation is outstanding, each frame's handed-back work polls the context
// once (Engine::Workers::HandBack), so no transport has a thread of its own.

#include <boost/asio/io_context.hpp>

namespace Velmo::Networking {

struct AsioPump {
    static boost::asio::io_context& Io();
    // Call after starting an operation: makes sure the next frames poll the context.
    static void Ensure();
};

} // namespace Velmo::Networking
