#pragma once

// An event handler that writes down what a transport told it, one line each:
// "lua <id> <data>", "msg <id>", "error <code> <message>", "connect <0|1>".

#include <string>
#include <vector>

#include "net/IClientEventHandler.h"
#include "net/RltLuaMessage.h"

namespace NetTest {

class RecordingHandler : public Velmo::Networking::IClientEventHandler {
public:
    void OnReceiveMessage(std::shared_ptr<Velmo::Networking::IRltProto> message) override {
        events.push_back("msg " + std::to_string(message->ID()));
    }
    void OnReceiveLuaMessage(std::shared_ptr<Velmo::Networking::RltLuaMessage> message) override {
        events.push_back("lua " + std::to_string(message->ID()) + " " + message->Data);
    }
    void OnSocketException(Velmo::Networking::SocketError error, const std::string& message) override {
        events.push_back("error " + std::to_string(static_cast<int>(error)) + " " + message);
    }
    void OnConnectResult(bool success) override { events.push_back(success ? "connect 1" : "connect 0"); }

    std::vector<std::string> events;
};

} // namespace NetTest
