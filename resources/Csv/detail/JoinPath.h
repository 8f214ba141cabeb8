#pragma once

#include <string>
#include <string_view>

namespace Velmo::Csv::detail {

// Platform path joining: a separator goes between folder and file unless the folder
// is empty or already ends with one.
inline std::string JoinPath(std::string_view folder, std::string_view file) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/' && out.back() != '\\')
        out.push_back('/');
    out += file;
    return out;
}

} // namespace Velmo::Csv::detail
