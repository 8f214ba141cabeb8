/*
 * Reads the reply's JSON into a record, turning parse and type failures into an empty record
 * instead of an exception.
 */
#include "services/ReturnData.h"

#include <exception>

#include "platform/engine/JsonMembers.h"

namespace Velmo::AppleAuth {

ReturnData ReturnData::Parse(const std::string& body) {
    try {
        const Engine::Json j = Engine::JsonUtil::Parse(body, "Apple callback reply");
        if (!j.is_object())
            return {};
        ReturnData read;
        // If a later member throws, an already filled code is discarded too, because the catch
        // returns a fresh record.
        Engine::JsonMembers::Fill(read, j, "reply");
        return read;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace Velmo::AppleAuth
