#pragma once

// Reads a JSON array text into records, as the one field `array` of a wrapper record.
// The text is parsed on its own rather than spliced into a wrapper object's text, so
// a text that closes the array early cannot add members of its own; every valid array
// text reads the same either way. T is read with nlohmann's from_json (declare one
// beside the record's reader).

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Velmo::Core {

struct JsonArrayHelper {
    template <class T>
    struct Wrapper {
        std::vector<T> array;
    };

    // Throws nlohmann::json::exception (parse_error, type_error, ...) with the
    // parser's message when the text is not an array of T.
    template <class T>
    static std::vector<T> getJsonArray(std::string_view json) {
        const nlohmann::json j = nlohmann::json::parse(json);
        Wrapper<T> w;
        w.array = j.get<std::vector<T>>();
        return w.array;
    }
};

} // namespace Velmo::Core
