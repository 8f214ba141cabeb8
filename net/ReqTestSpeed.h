#pragma once

#include <cstdint>
#include <tuple>

#include "net/IReqProto.h"
#include "platform/engine/Members.h"

namespace Velmo::Networking {

// A speed-test request (no id of its own: the tester registers one).
class ReqTestSpeed : public IReqProto {
public:
    std::uint16_t ID() const override { return id_; }
    void SetID(std::uint16_t id) override { id_ = id; }

    bool IsEnd = {};

    static constexpr auto Members() { return std::make_tuple(Engine::Member("IsEnd", &ReqTestSpeed::IsEnd)); }

private:
    std::uint16_t id_ = 0;
};

} // namespace Velmo::Networking
