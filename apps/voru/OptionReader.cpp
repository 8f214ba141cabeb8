/*
 * Walks a list of arguments with a single index and turns their text into checked numbers. Next
 * puts the index on an argument; Value and Operand move it on to the one after, so the following
 * Next lands behind the value. Integer and Float build on Value and the static converters, which
 * keep no state and can also be called on parts of a value.
 */
#include "apps/voru/OptionReader.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Voru::App {

// Keeps a reference to args, so the vector must outlive the reader and stay unchanged.
OptionReader::OptionReader(const std::vector<std::string>& args, std::string mode)
    : args_(args), mode_(std::move(mode)) {}

bool OptionReader::Next() {
    // The first call stays at index 0, and later calls advance. Once this returns false, Arg() has
    // no element to refer to.
    i_ = started_ ? i_ + 1 : 0;
    started_ = true;
    return i_ < args_.size();
}

std::string OptionReader::Operand() {
    if (i_ + 1 >= args_.size() || args_[i_ + 1].rfind("--", 0) == 0) {
        return {};
    }
    return args_[++i_];
}

const std::string& OptionReader::Value() {
    if (i_ + 1 >= args_.size()) {
        throw std::invalid_argument(Arg() + " needs a value");
    }
    // Takes the next argument even if it starts with a dash, so negative numbers work.
    return args_[++i_];
}

long long OptionReader::Integer(long long lo, long long hi) {
    // Taken before Value() moves the index, so that errors name the option and not its value.
    const std::string option = Arg();
    return ToInteger(option, Value(), lo, hi);
}

float OptionReader::Float() {
    const std::string option = Arg();
    return ToFloat(option, Value());
}

void OptionReader::Refuse() const {
    const std::string& a = Arg();
    if (a.rfind("--", 0) != 0) {
        throw std::invalid_argument("unknown argument " + a);
    }
    if (mode_.empty()) {
        throw std::invalid_argument("unknown option " + a);
    }
    throw std::invalid_argument("option " + a + " is not an option of " + mode_);
}

long long OptionReader::ToInteger(const std::string& option, const std::string& text) {
    size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Text left over after the number is refused: "12x" uses 2 of 3 characters. Empty text needs
    // its own test, since 0 used would match its size.
    if (used != text.size() || text.empty()) {
        throw std::invalid_argument(option + ": \"" + text + "\" is not an integer");
    }
    return v;
}

long long OptionReader::ToInteger(const std::string& option, const std::string& text, long long lo, long long hi) {
    const long long v = ToInteger(option, text);
    if (v < lo || v > hi) {
        throw std::invalid_argument(option + ": " + text + " is not between " + std::to_string(lo) + " and " +
                                    std::to_string(hi));
    }
    return v;
}

// Read in double, so a value too large or too small for a float is named as such
// rather than as "not a number".
float OptionReader::ToFloat(const std::string& option, const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double d = text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ? 0.0 : std::strtod(begin, &end);
    if (end != begin + text.size() || text.empty() || std::isnan(d)) {
        throw std::invalid_argument(option + ": \"" + text + "\" is not a number");
    }
    // Also catches the infinity that strtod returns for a number beyond double.
    if (std::isinf(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw std::invalid_argument(option + ": " + text + " is a number too large for a float");
    }
    if (d != 0.0 && std::fabs(d) < static_cast<double>(std::numeric_limits<float>::min())) {
        throw std::invalid_argument(option + ": " + text +
                                    " is a number too small for a float (neither 0 nor 1.2e-38 or more)");
    }
    return static_cast<float>(d);
}

} // namespace Voru::App
