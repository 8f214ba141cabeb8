#pragma once

#include <cstdint>
#include <tuple>

#include "net/IReqProto.h"

namespace Velmo::Networking {

// The heartbeat request: an empty body. Its id is the option's ReqHeartBeatID.
class ReqHeartBeat : public IReqProto {
public:
    std::uint16_t ID() const override { return id_; }
    void SetID(std::uint16_t id) override { id_ = id; }

    static constexpr auto Members() { return std::tuple<>(); }

private:
    std::uint16_t id_ = 19000;
};

} // namespace Velmo::Networking
