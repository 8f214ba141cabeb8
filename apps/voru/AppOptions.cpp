/*
 * Turns the arguments of the --break mode into an AppOptions, starting from the struct's defaults
 * and letting each option overwrite its field. A loop takes one option at a time from an
 * OptionReader, which also delivers the option's value. Limits on a single value are checked right
 * after it is stored, while the tip offsets are checked as a pair once the loop is done. RackSeed
 * works on the parsed seed later and needs no other field.
 */
#include "apps/voru/AppOptions.h"

#include <cmath>
#include <stdexcept>

#include "apps/voru/OptionReader.h"

namespace Voru::App {

namespace {

// Beyond this impulse the pair test's look-ahead no longer covers a frame's travel.
constexpr float kMaxPower = 30000.0f;

} // namespace

AppOptions AppOptions::Parse(const std::vector<std::string>& args, const std::string& contentDir) {
    AppOptions o;
    // Set before the loop so that --content, read later, replaces it.
    o.contentDir = contentDir;
    OptionReader r(args, "--break");
    while (r.Next()) {
        const std::string& a = r.Arg();
        if (a == "--break") {
            continue;
        }
        if (a == "-h" || a == "--help") {
            // Parsing goes on after a help request, so a bad option further along still throws and
            // help is not shown as a success.
            o.help = true;
            continue;
        }
        if (a == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (a == "--content") {
            o.contentDir = r.Value();
        } else if (a == "--table") {
            // The bounds are those of a 32-bit int, so a value within them survives the cast
            // unchanged.
            o.tableId = static_cast<int>(r.Integer(-2147483648LL, 2147483647LL));
        } else if (a == "--power") {
            o.power = r.Float();
            if (o.power < 0.0f) {
                throw std::invalid_argument(a + ": must not be negative");
            }
            // The limit itself is accepted. It is cast to int for the message because
            // std::to_string would print the float with six decimals.
            if (o.power > kMaxPower) {
                throw std::invalid_argument(a + ": at most " + std::to_string(static_cast<int>(kMaxPower)) +
                                            " (a faster cue ball outruns the contact tests and leaves the table)");
            }
        } else if (a == "--tip-x") {
            o.tipX = r.Float();
        } else if (a == "--tip-z") {
            o.tipZ = r.Float();
        } else if (a == "--angle") {
            o.angleDeg = r.Float();
        } else if (a == "--elevation") {
            o.elevationDeg = r.Float();
            if (o.elevationDeg < 0.0f || o.elevationDeg >= 90.0f) {
                throw std::invalid_argument(a + ": must be at least 0 and below 90 degrees");
            }
        } else if (a == "--seed") {
            // No range is applied here: the seed may use the full width of long long, negative
            // values included.
            o.seed = OptionReader::ToInteger(a, r.Value());
        } else if (a == "--physics-version") {
            o.physicsVersion = static_cast<int>(r.Integer(0, 1000));
        } else if (a == "--every") {
            o.every = static_cast<int>(r.Integer(0, 1000000));
        } else {
            r.Refuse();
        }
    }
    // The cue tip touches the ball: its offset from the centre is at most one radius.
    if (std::hypot(o.tipX, o.tipZ) > 1.0f) {
        // Tested after the loop because the two options may come in either order and each can be
        // fine alone: 0.8 and 0.7 give a distance of about 1.06 and are refused.
        throw std::invalid_argument("--tip-x, --tip-z: the tip offset (" + std::to_string(o.tipX) + ", " +
                                    std::to_string(o.tipZ) + ") lies outside the cue ball (at most 1 radius)");
    }
    return o;
}

std::uint32_t AppOptions::RackSeed() const {
    // The unsigned conversion makes the shift bring in zeros instead of copies of the sign bit.
    // Seed 4294967301 (2^32 + 5) has halves 1 and 5 and gives 4; seed -1 has two equal halves and
    // gives 0.
    const auto bits = static_cast<std::uint64_t>(seed);
    return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

std::string AppOptions::Usage() {
    // The defaults and limits in this text are typed by hand, so a change to kMaxPower, a range
    // check or a field's default must be repeated here.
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
