// libFuzzer harness: the PNG/JPEG texture reader over any bytes (container
// entries are outside input). A decoded image has the size it claims.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/engine/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto tex = Engine::Texture2D::Decode("f", std::span(data, size), error);
    if (tex && tex->pixels().size() != static_cast<std::size_t>(tex->width()) * tex->height() * 4)
        std::abort();
    if (!tex && error.empty())
        std::abort();
    return 0;
}
