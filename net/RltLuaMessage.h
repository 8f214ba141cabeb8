#pragma once

#include <cstdint>
#include <string>

#include "net/IRltProto.h"

namespace Velmo::Networking {

// A script message from the server, its body read back into JSON text.
class RltLuaMessage : public IRltProto {
public:
    RltLuaMessage(std::uint16_t id, std::string data) : id_(id), Data(std::move(data)) {}
    std::uint16_t ID() const override { return id_; }
    void SetID(std::uint16_t id) override { id_ = id; }

private:
    std::uint16_t id_;

public:
    std::string Data; // JSON text
};

} // namespace Velmo::Networking
