#pragma once

// Text forms of the opponent's debug lines. Nothing reads the files back; numbers are
// written in their shortest round-trip form, booleans as "True"/"False", "F7" vectors
// as "(x, y, z)" with seven decimals.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/math/Math.h"

namespace Voru::Core::AI::detail {

inline std::string Num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
inline std::string Num(double v) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
inline std::string Num(std::int64_t v) {
    return std::to_string(v);
}
inline std::string Num(int v) {
    return std::to_string(v);
}
inline const char* Bool(bool b) {
    return b ? "True" : "False";
}
inline std::string F7(Engine::float3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.7f, %.7f, %.7f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}
inline std::string F7(Engine::float2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.7f, %.7f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buf;
}
// The default vector text: two decimals.
inline std::string Vec(Engine::float3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

} // namespace Voru::Core::AI::detail
