// libFuzzer harness: the stored forms of the record asset kinds (materials, shaders,
// clips, controllers, data assets) over any text; the first byte picks the kind. A
// refused form has a reason; a read one writes a form that reads back and writes
// the same again.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "tests/fuzz/StoredRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::string_view kKinds[] = {
        "Shader", "Material", "AnimationClip", "VideoClip", "RuntimeAnimatorController", "DataAsset"};
    if (size == 0)
        return 0;
    const std::string_view kind = kKinds[data[0] % std::size(kKinds)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckStoredRoundTrip(kind, text, false);
    return 0;
}
