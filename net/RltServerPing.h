#pragma once

#include <cstdint>
#include <tuple>

#include "net/IRltProto.h"
#include "net/NetworkProtoId.h"
#include "platform/engine/Members.h"

namespace Velmo::Networking {

// A ping from the server, answered at once with its Data.
class RltServerPing : public IRltProto {
public:
    std::uint16_t ID() const override { return id_; }
    void SetID(std::uint16_t id) override { id_ = id; }

    std::int32_t Data = {};

    static constexpr auto Members() { return std::make_tuple(Engine::Member("Data", &RltServerPing::Data)); }

private:
    std::uint16_t id_ = NetworkProtoId::RltServerPing;
};

} // namespace Velmo::Networking
