// The physics parameter text (LogToParams): any input is applied or refused with an
// error; the parameters go back to their defaults after each input.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "physics/PhysicsStaticParams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Voru::Core::Physics::PhysicsStaticParams;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        PhysicsStaticParams::LogToParams(text);
        (void)PhysicsStaticParams::ParamsToString();
    } catch (const std::exception&) {
    }
    PhysicsStaticParams::ResetToDefaults();
    return 0;
}
