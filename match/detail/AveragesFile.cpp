/*
 * Keeps averages as text such as "0.5,1/2", two values over two games. Add reads the file, hands
 * its text to Fold and writes back what Fold returns. Fold checks the whole text before it
 * calculates and throws at the first mismatch; Add turns that into an error string and returns
 * before the write.
 */
#include "match/detail/AveragesFile.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Files.h"

namespace Voru::Match::detail {

namespace {

// Without a precision, to_chars writes the shortest text that reads back as the same float,
// whatever the locale, so storing an average does not change it; 32 characters hold any float in
// this form.
std::string Text(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Join(const std::vector<float>& values, long long count) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        out += (i ? "," : "") + Text(values[i]);
    }
    return out + "/" + std::to_string(count);
}

} // namespace

std::string AveragesFile::Fold(const std::string& text, const std::vector<float>& values) {
    std::string body = text;
    // The count must run to the very end of the text, so trailing line breaks and spaces have to
    // go first.
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r' || body.back() == ' ')) {
        body.pop_back();
    }
    if (body.empty()) {
        return Join(values, 1);
    }
    const size_t slash = body.rfind('/');
    if (slash == std::string::npos) {
        throw std::invalid_argument("no \"/\" and game count");
    }
    long long count = 0;
    const char* cEnd = body.data() + body.size();
    auto cr = std::from_chars(body.data() + slash + 1, cEnd, count);
    // Checking the end pointer refuses "5x", which from_chars alone would accept as 5; a count too
    // large for long long fails through the error code.
    if (cr.ec != std::errc() || cr.ptr != cEnd || count <= 0) {
        throw std::invalid_argument("the game count after \"/\" is not a positive whole number");
    }
    std::vector<float> averages;
    size_t start = 0;
    // Running up to and including the slash makes an empty last field, as in "1,/2", reach the
    // parser and be refused. The last real field sets start to slash + 1, which ends the loop.
    while (start <= slash) {
        size_t comma = body.find(',', start);
        if (comma == std::string::npos || comma > slash) {
            comma = slash;
        }
        float v = 0.0f;
        auto r = std::from_chars(body.data() + start, body.data() + comma, v);
        // from_chars also accepts "inf" and "nan", and either would stay in the average for good.
        if (r.ec != std::errc() || r.ptr != body.data() + comma || !std::isfinite(v)) {
            throw std::invalid_argument("value " + std::to_string(averages.size() + 1) + " is not a number");
        }
        averages.push_back(v);
        start = comma + 1;
    }
    // Equal sizes also keep the indexing of both lists in range below.
    if (averages.size() != values.size()) {
        throw std::invalid_argument("holds " + std::to_string(averages.size()) + " values, not " +
                                    std::to_string(values.size()));
    }
    const float n = static_cast<float>(count);
    for (size_t i = 0; i < values.size(); ++i) {
        // An average of 0.5 over 3 games and a new value of 1 give (1.5 + 1) / 4 = 0.625.
        averages[i] = (averages[i] * n + values[i]) / (n + 1.0f);
    }
    return Join(averages, count + 1);
}

bool AveragesFile::Add(const std::filesystem::path& file, const std::vector<float>& values, std::string& error) {
    std::string text;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        try {
            text = Engine::Files::ReadGuarded(file);
        } catch (const std::exception& e) {
            error = "\"" + file.string() + "\" cannot be read, left as it is: " + e.what();
            return false;
        }
    }
    std::string updated;
    try {
        updated = Fold(text, values);
    } catch (const std::exception& e) {
        error = "\"" + file.string() + "\" is not an averages file, left as it is: " + e.what();
        return false;
    }
    std::string why;
    if (!Engine::Files::TryWriteAtomic(file, updated, &why)) {
        error = "\"" + file.string() + "\" not written: " + why;
        return false;
    }
    return true;
}

} // namespace Voru::Match::detail
