// The table layout text (TableConfig JSON): any input either parses or throws
// TableConfigError; nothing else may happen.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "physics/table/TableConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Voru::Core::Physics::TableConfig config = Voru::Core::Physics::TableConfig::Parse(text);
        (void)config;
    } catch (const Voru::Core::Physics::TableConfigError&) {
    }
    return 0;
}
