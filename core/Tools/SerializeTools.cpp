/*
 * Holds the non-template helpers that the templates in the header call.
 */
#include "core/Tools/SerializeTools.h"

namespace Velmo::Core::Tools {

void SerializeTools::PutString16(Bytes& out, std::string_view s, std::string_view name) {
    // Checked before the cast to 16 bits, so a refused text leaves out untouched by this call.
    if (s.size() > MAX_COUNT)
        Refuse(name, "is a text of " + std::to_string(s.size()) + " bytes, more than 65535");
    PutValue(out, static_cast<std::uint16_t>(s.size()));
    Put(out, s.data(), s.size());
}

void SerializeTools::Refuse(std::string_view name, const std::string& why) {
    throw SerializeError("Member \"" + std::string(name) + "\" " + why);
}

} // namespace Velmo::Core::Tools
