#pragma once

#include <cstdint>
#include <tuple>

#include "net/IRltProto.h"

namespace Velmo::Networking {

// A speed-test result: an empty body.
class RltTestSpeed : public IRltProto {
public:
    std::uint16_t ID() const override { return id_; }
    void SetID(std::uint16_t id) override { id_ = id; }

    static constexpr auto Members() { return std::tuple<>(); }

private:
    std::uint16_t id_ = 0;
};

} // namespace Velmo::Networking
