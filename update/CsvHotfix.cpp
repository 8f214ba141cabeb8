/*
 * Gives a version row its text form and its sort order, which depends on the ID alone.
 */
#include "update/CsvHotfix.h"

#include <charconv>

#include "resources/HotfixVersion.h"

namespace Velmo::Resources {

std::string CsvHotfix::ToString() const {
    char size[32];
    // Writes the shortest digits that read back as the same float, whatever the locale: 1.5
    // becomes "1.5".
    const auto [end, ec] = std::to_chars(size, size + sizeof size, Size);
    const std::string sizeText = ec == std::errc{} ? std::string(size, end) : std::string("?");
    return "id:" + ID + ",hotv:" + HotVer + ",size:" + sizeText + ",force:" + (ForceUpdate ? "True" : "False");
}

int CsvHotfix::Compare(const CsvHotfix* x, const CsvHotfix* y) {
    // Also covers two null rows.
    if (x == y)
        return 0;
    if (!x)
        return -1;
    if (!y)
        return 1;
    const HotfixVersion a(x->ID);
    const HotfixVersion b(y->ID);
    if (a == b)
        return 0;
    return a > b ? 1 : -1;
}

} // namespace Velmo::Resources
