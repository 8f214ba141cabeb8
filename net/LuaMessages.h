#pragma once

// Script messages: their body is described by a protocol table the scripts
// register per id, and their data travels as JSON text.

#include <cstdint>
#include <string>

#include "net/IRltProto.h"

namespace Velmo::Networking {

struct ReqLuaMessage {
    std::uint16_t ID = 0;
    std::string Data; // JSON text
};

class RltLuaMessage : public IRltProto {
public:
    RltLuaMessage(std::uint16_t id, std::string data) : id_(id), Data(std::move(data)) {}
    std::uint16_t ID() const override { return id_; }

private:
    std::uint16_t id_;

public:
    std::string Data; // JSON text
};

} // namespace Velmo::Networking
