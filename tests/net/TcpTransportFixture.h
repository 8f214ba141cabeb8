#pragma once

// A TCP transport against a loopback server, both stepped by engine frames.

#include <gtest/gtest.h>

#include <functional>

#include "net/NetworkUpdate.h"
#include "net/tcp/TcpClient.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Workers.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/RecordingHandler.h"
#include "tests/net/ScriptProtoFixture.h"
#include "tests/net/SteppedTransportTest.h"

namespace NetTest {

class TcpTransport : public SteppedTransportTest {
protected:
    bool Step(const std::function<bool()>& done, int frames = Wait) {
        return StepWith([this] { server.Poll(); }, done, frames);
    }
    // Connects client to the server; true when it did.
    bool ConnectTo(Velmo::Networking::Tcp::TcpClient& client) {
        client.SetClientEventHandler(&handler);
        auto connected = client.Connect();
        return Step([&] { return connected.IsCompleted(); }) && connected.Result() &&
               Step([&] { return server.Connected(); });
    }

    LoopbackServer server;
};

} // namespace NetTest
