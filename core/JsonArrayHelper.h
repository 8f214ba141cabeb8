#pragma once

// Reads a JSON array text into records, as the one field `array` of a wrapper record,
// with the app's one JSON form (Engine::Json). The text is parsed on its own rather
// than spliced into a wrapper object's text, so a text that closes the array early
// cannot add members of its own; every valid array text reads the same either way.
// T is read with a from_json(const Engine::Json&, T&) found beside T.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/JsonUtil.h"

namespace Velmo::Core {

struct JsonArrayHelper {
    template <class T>
    struct Wrapper {
        std::vector<T> array;
    };

    // Throws Engine::JsonError when the text is not JSON and nlohmann's exceptions (or
    // what from_json throws) when it is not an array of T; each message says why.
    template <class T>
    static std::vector<T> getJsonArray(std::string_view json) {
        const Engine::Json j = Engine::JsonUtil::Parse(json, "JSON array text");
        if (!j.is_array()) {
            throw Engine::JsonError("expected a JSON array, got " + Engine::JsonUtil::TypeName(j));
        }
        Wrapper<T> w;
        w.array = j.get<std::vector<T>>();
        return w.array;
    }
};

} // namespace Velmo::Core
