#include "apps/voru/AppOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <stdexcept>

namespace Voru::App {

namespace {

// Beyond this impulse the pair test's look-ahead no longer covers a frame's travel.
constexpr float kMaxPower = 30000.0f;

// A number that a float holds: read in double, so a value too large or too small for
// a float is named as such rather than as "not a number".
float ToFloat(const std::string& option, const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double d = text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ? 0.0 : std::strtod(begin, &end);
    if (end != begin + text.size() || text.empty() || std::isnan(d)) {
        throw std::invalid_argument(option + ": \"" + text + "\" is not a number");
    }
    if (std::isinf(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw std::invalid_argument(option + ": " + text + " is a number too large for a float");
    }
    if (d != 0.0 && std::fabs(d) < static_cast<double>(std::numeric_limits<float>::min())) {
        throw std::invalid_argument(option + ": " + text +
                                    " is a number too small for a float (neither 0 nor 1.2e-38 or more)");
    }
    return static_cast<float>(d);
}

long long ToInteger(const std::string& option, const std::string& text) {
    size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty()) {
        throw std::invalid_argument(option + ": \"" + text + "\" is not an integer");
    }
    return v;
}

} // namespace

AppOptions AppOptions::Parse(const std::vector<std::string>& args, const std::string& contentDir) {
    AppOptions o;
    o.contentDir = contentDir;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            o.help = true;
            continue;
        }
        if (a == "--quiet") {
            o.quiet = true;
            continue;
        }
        static const std::set<std::string> kValueOptions = {"--content",         "--table", "--power",     "--tip-x",
                                                            "--tip-z",           "--angle", "--elevation", "--seed",
                                                            "--physics-version", "--every"};
        const std::string& value = Value(args, i, kValueOptions);
        if (a == "--content") {
            o.contentDir = value;
        } else if (a == "--table") {
            long long id = ToInteger(a, value);
            if (id < -2147483648LL || id > 2147483647LL) {
                throw std::invalid_argument(a + ": out of range");
            }
            o.tableId = static_cast<int>(id);
        } else if (a == "--power") {
            o.power = ToFloat(a, value);
            if (o.power < 0.0f) {
                throw std::invalid_argument(a + ": must not be negative");
            }
            if (o.power > kMaxPower) {
                throw std::invalid_argument(a + ": at most " + std::to_string(static_cast<int>(kMaxPower)) +
                                            " (a faster cue ball outruns the contact tests and leaves the table)");
            }
        } else if (a == "--tip-x") {
            o.tipX = ToFloat(a, value);
        } else if (a == "--tip-z") {
            o.tipZ = ToFloat(a, value);
        } else if (a == "--angle") {
            o.angleDeg = ToFloat(a, value);
        } else if (a == "--elevation") {
            o.elevationDeg = ToFloat(a, value);
            if (o.elevationDeg < 0.0f || o.elevationDeg >= 90.0f) {
                throw std::invalid_argument(a + ": must be at least 0 and below 90 degrees");
            }
        } else if (a == "--seed") {
            o.seed = ToInteger(a, value);
        } else if (a == "--physics-version") {
            const long long v = ToInteger(a, value);
            if (v < 0 || v > 1000) {
                throw std::invalid_argument(a + ": must be between 0 and 1000");
            }
            o.physicsVersion = static_cast<int>(v);
        } else if (a == "--every") {
            long long n = ToInteger(a, value);
            if (n < 0 || n > 1000000) {
                throw std::invalid_argument(a + ": must be between 0 and 1000000");
            }
            o.every = static_cast<int>(n);
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    }
    // The cue tip touches the ball: its offset from the centre is at most one radius.
    if (std::hypot(o.tipX, o.tipZ) > 1.0f) {
        throw std::invalid_argument("--tip-x, --tip-z: the tip offset (" + std::to_string(o.tipX) + ", " +
                                    std::to_string(o.tipZ) + ") lies outside the cue ball (at most 1 radius)");
    }
    return o;
}

const std::string& AppOptions::Value(const std::vector<std::string>& args, size_t& i,
                                     const std::set<std::string>& valueOptions) {
    const std::string& a = args[i];
    if (valueOptions.count(a) == 0) {
        throw std::invalid_argument(a.rfind("--", 0) == 0 ? "unknown option " + a : "unknown argument " + a);
    }
    if (i + 1 >= args.size()) {
        throw std::invalid_argument(a + ": missing value");
    }
    return args[++i];
}

long long AppOptions::Integer(const std::string& option, const std::string& text) {
    return ToInteger(option, text);
}

std::uint32_t AppOptions::RackSeed() const {
    const auto bits = static_cast<std::uint64_t>(seed);
    return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

std::string AppOptions::Usage() {
    return "usage: voru --break [options]   one break from the head spot, played back\n"
           "  --content DIR     built-in content folder; the same as --content-dir DIR\n"
           "                    (default: $VORU_CONTENT_DIR, else the source content/)\n"
           "  --data-dir DIR    writable data folder (default: $VORU_DATA_DIR, else the user's data folder)\n"
           "  --table ID        table layout id (default: the first layout)\n"
           "  --power I         cue impulse of the break, 0 to 30000 (default 3800)\n"
           "  --tip-x X         side offset of the cue tip, in ball radii (default 0)\n"
           "  --tip-z Z         vertical offset of the cue tip, in ball radii (default 0); the two\n"
           "                    offsets lie within the ball (at most 1 radius from its centre)\n"
           "  --angle DEG       aim, degrees from +x toward +z (default 0: toward the foot spot)\n"
           "  --elevation DEG   cue elevation, at least 0 and below 90 (default 0)\n"
           "  --seed N          seed of the rack and of the physics generator (default 1)\n"
           "  --physics-version N  physics version: 0 32-bit truncation, above 0 64-bit (default 0)\n"
           "  --every N         print the moving balls every N-th frame (default 0: off)\n"
           "  --quiet           print only the verdict (no playback events)\n";
}

} // namespace Voru::App
