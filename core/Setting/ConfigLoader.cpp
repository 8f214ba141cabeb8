/*
 * Holds the game's tunable float parameters, each with a default and a permitted range, and lets a
 * JSON config override them. The constructor registers the keys; LoadFromJson then copies one key
 * at a time from configJson, clamped to its range, into valuesLoaded; GetValue prefers that loaded
 * value over the default. Registration must come first, since a key without a default is refused
 * on loading. Problems with the config are logged, not thrown, and leave the values held so far as
 * they were.
 */
#include "core/Setting/ConfigLoader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "platform/engine/Debug.h"

namespace {

// Stands for "no bound" on a side: clamping against it leaves a finite value unchanged.
constexpr float kInf = std::numeric_limits<float>::infinity();

// As the log shows a float: shortest text ("3", "-4.9").
std::string Text(float v) {
    // The shortest text that reads back as the same float takes well under 32 characters, so the
    // buffer suffices. std::to_string would show -4.9 as "-4.900000".
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// The JSON value kinds as the configuration's reader names them.
std::string Kind(const Engine::Json& v) {
    // Only used to word the log message for a member that is not a number. Signed and unsigned
    // integers share one name, and kinds not listed fall to "Undefined".
    switch (v.type()) {
    case Engine::Json::value_t::object:
        return "Object";
    case Engine::Json::value_t::array:
        return "Array";
    case Engine::Json::value_t::string:
        return "String";
    case Engine::Json::value_t::boolean:
        return "Boolean";
    case Engine::Json::value_t::null:
        return "Null";
    case Engine::Json::value_t::number_float:
        return "Float";
    case Engine::Json::value_t::number_integer:
    case Engine::Json::value_t::number_unsigned:
        return "Integer";
    default:
        return "Undefined";
    }
}

} // namespace

ConfigLoader::ConfigLoader() {
    InitValueSettings();
}

ConfigLoader& ConfigLoader::instance() {
    // Built on the first call, with the language making that thread-safe, and never deleted, so
    // the reference stays valid even while other statics are destroyed at exit.
    static auto* loader = new ConfigLoader();
    return *loader;
}

// Returns true or throws; a duplicate key never yields false. The default is stored as given,
// without a check against the range, so a new entry must keep min <= default <= max itself.
bool ConfigLoader::TryAddKey(const std::string& key, float defaultValue, float minValue, float maxValue) {
    if (valuesDefault.count(key))
        throw std::logic_error("ConfigLoader: key \"" + key + "\" is registered twice");
    // The three maps receive the same keys together, which is what lets LoadFromJson use at() on
    // the bounds after checking valuesDefault alone. The keys list keeps the order of
    // registration.
    valuesDefault.emplace(key, defaultValue);
    valuesMin.emplace(key, minValue);
    valuesMax.emplace(key, maxValue);
    keys.push_back(key);
    return true;
}

// Looks in the loaded values, then the defaults, and ends with 0 for an unknown name. A caller
// cannot tell that 0 from a real one except through the error log.
float ConfigLoader::GetValue(const std::string& key) const {
    if (auto it = valuesLoaded.find(key); it != valuesLoaded.end())
        return it->second;
    if (auto it = valuesDefault.find(key); it != valuesDefault.end()) {
        // The default is not copied into valuesLoaded, so this warning comes again on each read
        // until the key is loaded.
        Engine::Debug::LogWarning("Warning: No values loaded named " + key + ", applying default");
        return it->second;
    }
    Engine::Debug::LogError("No value with the name: " + key);
    return 0.0f;
}

// Takes over a single key; configJson must be set beforehand. Each early return leaves an earlier
// loaded value in place, so a failed reload does not fall back to the default.
void ConfigLoader::LoadFromJson(const std::string& key) {
    if (!configJson || !configJson->is_object()) {
        Engine::Debug::LogError("Json Config not found.");
        return;
    }
    // Checked before the config is searched, so a name unknown here is reported as such whether or
    // not the config has it.
    if (!valuesDefault.count(key)) {
        Engine::Debug::LogError("Parameter " + key + " does not exist in Local items. It will be ignored.");
        return;
    }
    auto member = configJson->find(key);
    if (member == configJson->end()) {
        Engine::Debug::LogError("Parameter " + key + " is not in the Server config.");
        return;
    }
    // Numbers written as strings, such as "3", are refused too and not converted.
    if (!member->is_number()) {
        Engine::Debug::LogError("Parameter " + key + " is not a int. It's a " + Kind(*member));
        return;
    }
    // Each number is read in the type the parser stored it in, then narrowed to float. Testing for
    // unsigned before the signed fallback keeps integers above the signed 64-bit range from
    // turning negative.
    const float read = member->is_number_float()      ? static_cast<float>(member->get<double>())
                       : member->is_number_unsigned() ? static_cast<float>(member->get<std::uint64_t>())
                                                      : static_cast<float>(member->get<std::int64_t>());
    // For MIN_VISIBLE_ANGLE, with range 0.01 to 90, a config value of 120 is stored as 90 and one
    // of 0 as 0.01.
    const float stored = std::min(std::max(read, valuesMin.at(key)), valuesMax.at(key));
    valuesLoaded[key] = stored;
    // Both sides are floats, so rounding from the config's double does not count as clamping. The
    // clamped value is already stored and in use; the message only reports it.
    if (stored != read)
        Engine::Debug::LogError("Parameter " + key + " has been clamped to " + Text(stored) + " from " + Text(read) +
                                ". Check Server Config");
}

// Each row gives key, default, minimum, maximum. Runs once from the constructor; a second run
// would throw on the first key. Ranges hold for one key at a time, and no relation between keys is
// checked.
void ConfigLoader::InitValueSettings() {
    TryAddKey(ConfigKeys::MIN_CAM_DIST, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::MIN_VISIBLE_ANGLE, 16.0f, 0.01f, 90.0f);
    TryAddKey(ConfigKeys::HOLE_INTO_WEIGHT, 10.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::CUE_BALL_WEIGHT_MULTIPLIER, 2.0f, 1.0f, kInf);
    TryAddKey(ConfigKeys::DARK_BALL_WEIGHT_MULTIPLIER, 2.0f, 1.0f, kInf);
    // A small positive minimum, here 0.001, keeps zero and negative config values out: a 0 is
    // stored as 0.001.
    TryAddKey(ConfigKeys::A_CAM_MAX_PER_VELOCITY, 0.3f, 0.001f, kInf);
    TryAddKey(ConfigKeys::A_CAM_MIN_LERP, 0.1f, 0.001f, 1.0f);
    TryAddKey(ConfigKeys::V_CAM_MAX, 0.1f, 0.001f, kInf);
    TryAddKey(ConfigKeys::V_CENTER_MAX, 0.1f, 0.001f, kInf);
    TryAddKey(ConfigKeys::POS_CENTER_LERP, 0.8f, 0.001f, 1.0f);
    TryAddKey(ConfigKeys::POINTER_AMPLITUDE, 30.0f, 0.001f, 180.0f);
    TryAddKey(ConfigKeys::POINTER_LOG_STRAIGHT, 1.0f, 0.0001f, kInf);
    TryAddKey(ConfigKeys::POINTER_DEADZONE, 10.0f, 0.001f, kInf);
    TryAddKey(ConfigKeys::POINTER_LOG_RANGE, 100.0f, 0.001f, kInf);
    TryAddKey(ConfigKeys::POINTER_LOG_MIN_FREQ, 1.0f, 0.001f, kInf);
    TryAddKey(ConfigKeys::POINTER_LOG_MAX_FREQ, 3.0f, 0.001f, kInf);
    TryAddKey(ConfigKeys::POINTER_LINE_GRAD, 1.0f, 0.001f, kInf);
    TryAddKey(ConfigKeys::POINTER_DRAG_MAX, 1.5f, 0.0f, 999.0f);
    TryAddKey(ConfigKeys::PERFECT_RATIO, 0.05f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::POINTER_ERROR_MAX, 3.0f, 1.0f, kInf);
    TryAddKey(ConfigKeys::DRAG_SENSI, 10.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::BASE_FORCE, 2400.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::DOWN_ANGLE, 10.0f, 0.0f, 90.0f);
    TryAddKey(ConfigKeys::DISTANCE_PRE_SHOOT, 0.6f, 0.0f, kInf);
    TryAddKey(ConfigKeys::HEIGHT_PRE_SHOOT, 0.16f, 0.0f, kInf);
    // Unlike DOWN_ANGLE, this range admits negative angles, down to -90.
    TryAddKey(ConfigKeys::MAX_EXTRA_DOWN_ANGLE, 2.0f, -90.0f, 90.0f);
    // Unbounded on both sides, so a finite config number passes unchanged, whatever its sign.
    TryAddKey(ConfigKeys::MAX_XZ_OFFSET, 0.2f, -kInf, kInf);
    TryAddKey(ConfigKeys::MAX_Y_OFFSET, 0.3f, -kInf, kInf);
    TryAddKey(ConfigKeys::DRAG_THRESHOLD, 0.5f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::SHOT_CAM_LERP_SPEED, 3.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::TRAPE_FACTOR, 1.1f, 1.0f, kInf);
    TryAddKey(ConfigKeys::CORNER_HOLE_FACTOR, 0.0f, -2.0f, 5.0f);
    TryAddKey(ConfigKeys::SIDE_HOLE_FACTOR, 0.0f, -2.0f, 5.0f);
    // The defaults order these three as 0.25, 0.5, 0.75, but each is clamped to 0..1 alone, so
    // their order in use rests on the config.
    TryAddKey(ConfigKeys::HALF_POWER_POS, 0.5f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::MIN_POWER_POS, 0.25f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::MAX_POWER_POS, 0.75f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::ROLL_DRAG_MODIFIER, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::ROLL_DRAG_MODIFIER_Y, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::SLOW_ROLL_DRAG_MODIFIER, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::SLOW_ROLL_DRAG_MODIFIER_Y, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::SLEEP_V, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::ROLL_MINUS_FACTOR, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::ROLL_W_Y_MINUS_FACTOR, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::BOUNCE_ENERGY_LOST_BALL_LOWER, 0.88f, 0.0f, kInf);
    TryAddKey(ConfigKeys::BOUNCE_ENERGY_LOST_BOUNDARY_LOWER, 0.9f, 0.0f, kInf);
    TryAddKey(ConfigKeys::BOUNCE_ENERGY_LOST_IN_BOUNDARY_LOWER, 0.9f, 0.0f, kInf);
    TryAddKey(ConfigKeys::BOUNCE_ENERGY_LOST_CORNER_LOWER, 0.9f, 0.0f, kInf);
    // The default exceeds 1 and the range has no upper limit, so code using this factor must not
    // assume it is at most 1.
    TryAddKey(ConfigKeys::BOUNCE_ENERGY_LOST_BALL_UPPER, 1.04f, 0.0f, kInf);
    TryAddKey(ConfigKeys::BOUNCE_ENERGY_LOST_BOUNDARY_UPPER, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::BOUNCE_ENERGY_LOST_IN_BOUNDARY_UPPER, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::BOUNCE_ENERGY_LOST_CORNER_UPPER, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::MIU_BALL, 0.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::MIU_BOUNDARY, 0.1f, 0.0f, kInf);
    TryAddKey(ConfigKeys::MIU_INBOUNDARY, 0.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::SLIDE_FRICTION, 30.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::GUIDELINE_SENSI, 0.1f, 0.0f, kInf);
    TryAddKey(ConfigKeys::GUIDELINE_SENSI_MAX, 1.5f, 0.0f, kInf);
    TryAddKey(ConfigKeys::GUIDELINE_SPEED_MULTI_AIM_SELF, 0.1f, 0.0f, kInf);
    TryAddKey(ConfigKeys::SRTIKE_DELAY, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::BREAKING_POWER_MODIFIER, 1.5f, 0.001f, kInf);
    TryAddKey(ConfigKeys::ROTATE_POWER, 0.3f, 0.001f, kInf);
    TryAddKey(ConfigKeys::FE_WEIGHT_PLAN_1, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::FE_WEIGHT_PLAN_2, 0.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::FE_WEIGHT_PLAN_3, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::FE_MIN_T1, 0.3f, 0.0f, kInf);
    TryAddKey(ConfigKeys::FE_TIME_WAIT, 0.2f, 0.001f, kInf);
    TryAddKey(ConfigKeys::FE_TIME_WAIT_3, 0.2f, 0.001f, kInf);
    TryAddKey(ConfigKeys::FE_MIN_CAM_DIST, 0.25f, 0.0f, kInf);
    TryAddKey(ConfigKeys::FE_SIDE_HOLE_DIST, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::FE_CORNER_HOLE_DIST, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::FE_THETA, 30.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::FE_UPPER_RATIO, 0.25f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::FE_LOWER_RATIO, 0.2f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::FE_THETA_P2, 30.0f, 0.001f, kInf);
    TryAddKey(ConfigKeys::FE_UPPER_RATIO_P2, 0.2f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::FE_LOWER_RATIO_P2, 0.2f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::FE_THETA_P3, 30.0f, 0.001f, kInf);
    TryAddKey(ConfigKeys::FE_CRASH_RATIO_P3, 0.2f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::FE_HOLE_RATIO_P3, 0.2f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::FE_DIR_ANGLE_P3, 30.0f, -180.0f, 180.0f);
    TryAddKey(ConfigKeys::PIN_CAM_ANGLE, 84.8f, 0.001f, 180.0f);
    TryAddKey(ConfigKeys::PIN_CAM_DIST, 1.46f, -kInf, kInf);
    TryAddKey(ConfigKeys::PIN_CAM_HEIGHT, 3.325f, 0.0f, kInf);
    TryAddKey(ConfigKeys::GENERAL_LERP_DURA, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::GENERAL_LERP_OFFSET, 5.0f, 0.0f, 180.0f);
    TryAddKey(ConfigKeys::GENERAL_THETA, 60.0f, 0.0f, 180.0f);
    // Stored as a float, with no rounding: a config value of 2.5 stays 2.5, while 4 becomes 3.
    TryAddKey(ConfigKeys::TRAJECTORY_HITBOARDCOUNT, 2.0f, 1.0f, 3.0f);
    TryAddKey(ConfigKeys::GENERAL_START_OMEGA, 5.0f, 0.0001f, kInf);
    TryAddKey(ConfigKeys::GENERAL_ENDING_OMEGA, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::GENERAL_SMOOTHING_OMEGA, 1.0f, 0.0001f, kInf);
    TryAddKey(ConfigKeys::PERFECT_DISP_TIME, 1.0f, 0.0001f, kInf);
    TryAddKey(ConfigKeys::PIN_CAM_CHANCE, 0.5f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::GUIDELINE_POWER_RATIO, 0.5f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::BALL_RADIUS_SCALE, 1.3f, 1.0f, 1.5f);
    TryAddKey(ConfigKeys::BALL_INTERVAL, 0.0f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::BALL_DRAG_RADIUS, 0.35f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::BALL_DRAG_OFFSET, 0.05f, 0.0f, 100.0f);
    TryAddKey(ConfigKeys::BALL_DRAG_THRESHOLD, 0.1f, 0.0f, 100.0f);
    TryAddKey(ConfigKeys::BALL_DRAG_DRAW_RATIO, 0.5f, 0.0f, 100.0f);
    TryAddKey(ConfigKeys::POCKET_SLIDERAIL_INTERVAL_0, 2.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::POCKET_SLIDERAIL_INTERVAL_1, 1.1f, 0.0f, kInf);
    TryAddKey(ConfigKeys::POCKET_SLIDERAIL_INTERVAL_2, 0.4f, 0.0f, kInf);
    TryAddKey(ConfigKeys::POCKET_SLIDERAIL_INTERVAL_3, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::POCKET_SLIDERAIL_INTERVAL_4, 1.5f, 0.0f, kInf);
    TryAddKey(ConfigKeys::POCKET_SLIDERAIL_INTERVAL_5, 2.3f, 0.0f, kInf);
    TryAddKey(ConfigKeys::SLIDERAIL_INIT_VELOCITY, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::NEAR_CLIP_2D, 0.3f, 0.0f, kInf);
    TryAddKey(ConfigKeys::TRAJECTORY_INK, 500.0f, 0.0f, 1000.0f);
    TryAddKey(ConfigKeys::TRAJECTORY_INKTOLENGTH_A, 0.01f, 0.0f, kInf);
    TryAddKey(ConfigKeys::TRAJECTORY_INKTOLENGTH_B, 0.0f, 0.0f, kInf);
    // The maximum is 0, so a positive config value becomes 0 and does not change sign.
    TryAddKey(ConfigKeys::TRAJECTORY_COLLIDEDECLINE_A, -0.63f, -kInf, 0.0f);
    TryAddKey(ConfigKeys::TRAJECTORY_COLLIDEDECLINE_B, 1.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::TRAJECTORY_COLLIDE_CONSUME, 100.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::TRAJECTORY_COLLIDE_THETA_MIN, 5.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::TRAJECTORY_COLLIDE_THETA_MAX, 85.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::AFTER_DELAY, 1.0f, 0.0f, kInf);
    // Zero or below: a config that gives 4.9 without the minus sign ends up with 0, not -4.9.
    TryAddKey(ConfigKeys::PHYSICS_G, -4.9f, -kInf, 0.0f);
    TryAddKey(ConfigKeys::CLICK_BALL_RADIUS_RATIO, 2.0f, 1.0f, kInf);
    TryAddKey(ConfigKeys::DEVIATION_CYCLE_TIME, 2.0f, 0.000001f, kInf);
    TryAddKey(ConfigKeys::MAX_DEVIATION_ANGLE, 10.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::IN_HOLE_VELOCITY, 0.001f, 0.0f, kInf);
    TryAddKey(ConfigKeys::PERFECT_DEVIATION_ANGLE, 1.0f, 0.0f, 180.0f);
    TryAddKey(ConfigKeys::MAX_DEVIATION_ANGLE_SHOT, 5.0f, 0.0f, 180.0f);
    TryAddKey(ConfigKeys::BASIC_FORCE_VALUE_POWER, 2800.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::ULTIMATE_FORCE_VALUE_POWER, 3700.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::BASIC_MAX_ROTATE_POWER, 0.1f, 0.0f, 1.0f);
    TryAddKey(ConfigKeys::ULTIMATE_MAX_ROTATE_POWER, 0.25f, 0.0f, 1.0f);
    // These two have no upper limit, whereas TRAJECTORY_INK stops at 1000.
    TryAddKey(ConfigKeys::BASIC_TRAJECTORY_INK, 100.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::ULTIMATE_TRAJECTORY_INK, 300.0f, 0.0f, kInf);
    // Here the BASIC default is the larger of the pair, 5 against 1.5, the reverse of the force,
    // rotation and ink pairs above.
    TryAddKey(ConfigKeys::BASIC_MAX_DEVIATION_ANGLE, 5.0f, 0.0f, 180.0f);
    TryAddKey(ConfigKeys::ULTIMATE_MAX_DEVIATION_ANGLE, 1.5f, 0.0f, 180.0f);
    // Zero is permitted for this pair, while DEVIATION_CYCLE_TIME is held to at least 0.000001.
    TryAddKey(ConfigKeys::BASIC_DEVIATION_CYCLE_TIME, 2.0f, 0.0f, kInf);
    TryAddKey(ConfigKeys::ULTIMATE_DEVIATION_CYCLE_TIME, 4.0f, 0.0f, kInf);
}
