#pragma once

#include <cstdint>
#include <tuple>

#include "net/IRltProto.h"
#include "platform/engine/Members.h"

namespace Velmo::Networking {

// The heartbeat result: the server's time. Its id is the option's RltHeartBeatID.
class RltHeartBeat : public IRltProto {
public:
    std::uint16_t ID() const override { return id_; }
    void SetID(std::uint16_t id) override { id_ = id; }

    std::int64_t Time = {}; // server time

    static constexpr auto Members() { return std::make_tuple(Engine::Member("Time", &RltHeartBeat::Time)); }

private:
    std::uint16_t id_ = 19001;
};

} // namespace Velmo::Networking
