#pragma once

#include <cstdint>
#include <string>

#include "net/IReqProto.h"

namespace Velmo::Networking {

// A script message to the server: its body is written from the JSON text through the
// protocol table the scripts registered for the id.
class ReqLuaMessage : public IReqProto {
public:
    ReqLuaMessage(std::uint16_t id, std::string data) : id_(id), Data(std::move(data)) {}
    std::uint16_t ID() const override { return id_; }
    void SetID(std::uint16_t id) override { id_ = id; }

private:
    std::uint16_t id_;

public:
    std::string Data; // JSON text
};

} // namespace Velmo::Networking
