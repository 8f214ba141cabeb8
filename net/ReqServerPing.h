#pragma once

#include <cstdint>
#include <tuple>

#include "net/IReqProto.h"
#include "net/NetworkProtoId.h"
#include "platform/engine/Members.h"

namespace Velmo::Networking {

// The answer to a server ping: the ping's Data sent back.
class ReqServerPing : public IReqProto {
public:
    std::uint16_t ID() const override { return id_; }
    void SetID(std::uint16_t id) override { id_ = id; }

    std::int32_t Data = {};

    static constexpr auto Members() { return std::make_tuple(Engine::Member("Data", &ReqServerPing::Data)); }

private:
    std::uint16_t id_ = NetworkProtoId::ReqServerPing;
};

} // namespace Velmo::Networking
