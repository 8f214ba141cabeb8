#include "apps/voru/AppOptions.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace Voru::App {

namespace {

float ToFloat(const std::string& option, const std::string& text) {
    size_t used = 0;
    float v = 0.0f;
    try {
        v = std::stof(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(v)) {
        throw std::invalid_argument(option + ": \"" + text + "\" is not a number");
    }
    return v;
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
        if (kValueOptions.count(a) == 0) {
            throw std::invalid_argument(a.rfind("--", 0) == 0 ? "unknown option " + a : "unknown argument " + a);
        }
        if (i + 1 >= args.size()) {
            throw std::invalid_argument(a + ": missing value");
        }
        const std::string& value = args[++i];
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
        } else if (a == "--tip-x") {
            o.tipX = ToFloat(a, value);
        } else if (a == "--tip-z") {
            o.tipZ = ToFloat(a, value);
        } else if (a == "--angle") {
            o.angleDeg = ToFloat(a, value);
        } else if (a == "--elevation") {
            o.elevationDeg = ToFloat(a, value);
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
    return o;
}

std::string AppOptions::Usage() {
    return "usage: voru [options]\n"
           "  --content DIR     built-in content folder; the same as --content-dir DIR\n"
           "                    (default: $VORU_CONTENT_DIR, else the source content/)\n"
           "  --data-dir DIR    writable data folder (default: $VORU_DATA_DIR, else the user's data folder)\n"
           "  --table ID        table layout id (default: the first layout)\n"
           "  --power I         cue impulse of the break (default 3800)\n"
           "  --tip-x X         side offset of the cue tip, in ball radii (default 0)\n"
           "  --tip-z Z         vertical offset of the cue tip, in ball radii (default 0)\n"
           "  --angle DEG       aim, degrees from +x toward +z (default 0: toward the foot spot)\n"
           "  --elevation DEG   cue elevation (default 0)\n"
           "  --seed N          seed of the rack and of the physics generator (default 1)\n"
           "  --physics-version N  physics version: 0 32-bit truncation, above 0 64-bit (default 0)\n"
           "  --every N         print the moving balls every N-th frame (default 0: off)\n"
           "  --quiet           print only the verdict (no playback events)\n";
}

} // namespace Voru::App
