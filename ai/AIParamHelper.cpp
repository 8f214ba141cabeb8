/*
 * Loads the AI parameter and ability tables from local JSON texts and looks up or builds single
 * parameter sets. The Parse functions throw on bad text, while the Get...Models functions log the
 * problem and return an empty table. InitConfig stores both results in static tables, and
 * GetParamModelByAbilityModel then uses an ability's param_idx as a position in the parameter
 * table, so InitConfig has to come first.
 */
#include "ai/AIParamHelper.h"

#include <stdexcept>

#include "core/JsonArrayHelper.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonUtil.h"
#include "resources/ResourcesManager.h"

namespace Voru::Core::AI {

namespace {

// A field by name: missing keeps the default; present it must be an exact 32-bit
// integer (a fraction or text fails the whole text, naming the field).
void Int(const Engine::Json& j, const char* name, std::int32_t& field) {
    auto it = j.find(name);
    if (it != j.end()) {
        field = Engine::JsonUtil::ToInt(*it, name);
    }
}

void RequireObject(const Engine::Json& j, const char* what) {
    if (!j.is_object()) {
        throw std::invalid_argument(std::string(what) + " must be an object, not " + Engine::JsonUtil::TypeName(j));
    }
}

} // namespace

// Also reads the base part of the skill rows in a server pair, so a change here affects those
// replies as well.
void from_json(const Engine::Json& j, AIParamModel& m) {
    RequireObject(j, "a parameter row");
    Int(j, "id", m.id);
    Int(j, "aiType", m.aiType);
    Int(j, "punch", m.punch);
    Int(j, "powerAccuracy", m.powerAccuracy);
    Int(j, "spinAccuracy", m.spinAccuracy);
    Int(j, "spinPreference", m.spinPreference);
    Int(j, "avoidFoul", m.avoidFoul);
    Int(j, "deviation", m.deviation);
    Int(j, "cueFlip", m.cueFlip);
    Int(j, "ballFlip", m.ballFlip);
    Int(j, "evaluate", m.evaluate);
}

void from_json(const Engine::Json& j, AIAbilityModel& m) {
    RequireObject(j, "an ability row");
    Int(j, "id", m.id);
    Int(j, "param_idx", m.param_idx);
    auto it = j.find("desc");
    if (it != j.end()) {
        // A missing desc keeps the default, but a present one of another type, null included,
        // fails the row.
        if (!it->is_string()) {
            throw std::invalid_argument("desc must be a string, not " + Engine::JsonUtil::TypeName(*it));
        }
        m.desc = it->get<std::string>();
    }
}

namespace {

// Puts the table's name in front of the parser's message, so the log shows which text was bad.
template <class T>
std::vector<T> Parse(const std::string& json, const char* what) {
    try {
        return Velmo::Core::JsonArrayHelper::getJsonArray<T>(json);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(what) + ": " + e.what());
    }
}

// One bad row empties the whole table. Skipping just that row would shift the rows behind it, and
// param_idx counts positions.
template <class T>
std::vector<T> Read(const char* name, std::vector<T> (*parse)(const std::string&)) {
    const std::string text = ResourcesManager::GetLocalDataContent(name);
    if (text.empty()) {
        Engine::Debug::LogWarning(std::string("[AIParamHelper] no data text \"") + name + "\"; the table is empty");
        return {};
    }
    try {
        return parse(text);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[AIParamHelper] ") + e.what() + "; the table is empty");
        return {};
    }
}

} // namespace

std::vector<AIParamModel> AIParamHelper::ParseAIParamModels(const std::string& json) {
    return Parse<AIParamModel>(json, "AIParamConfig");
}

std::vector<AIAbilityModel> AIParamHelper::ParseAIAbilityModels(const std::string& json) {
    return Parse<AIAbilityModel>(json, "AIAbilityConfig");
}

// Calling it again replaces both tables, also with an empty one when a text is missing or bad.
void AIParamHelper::InitConfig() {
    AIParams = GetAIParamModels();
    AIAbiltys = GetAIAbilityModels();
}

std::vector<AIParamModel> AIParamHelper::GetAIParamModels() {
    return Read<AIParamModel>("AIParamConfig", &ParseAIParamModels);
}

std::vector<AIAbilityModel> AIParamHelper::GetAIAbilityModels() {
    return Read<AIAbilityModel>("AIAbilityConfig", &ParseAIAbilityModels);
}

std::optional<AIParamModel> AIParamHelper::GetParamModelByAbilityModel(const AIAbilityModel& model) {
    // param_idx is a zero-based position, not a row's id: with 3 rows, 0 to 2 are valid and 3
    // gives nullopt.
    if (model.param_idx < 0 || static_cast<size_t>(model.param_idx) >= AIParams.size()) {
        Engine::Debug::LogError("[AIParamHelper] ability " + std::to_string(model.id) + ": param_idx " +
                                std::to_string(model.param_idx) + " is outside the " + std::to_string(AIParams.size()) +
                                " parameter rows");
        return std::nullopt;
    }
    return AIParams[static_cast<size_t>(model.param_idx)];
}

// Reads id as a number with mixed digit sizes; each divisor is the product of the moduli before it
// (3, 3 * 6 = 18, 18 * 5 = 90), so changing one modulus means changing the later divisors. Ids 0
// to 562499 give distinct sets, and 562500 repeats id 0. For 1234: evaluate 2, ballFlip 3, cueFlip
// 3, deviation 4, spinPreference 1, spinAccuracy 0, powerAccuracy 1, punch 0. A negative id would
// give values below these ranges.
AIParamModel AIParamHelper::GetParamModelByMatchIndex(int id) {
    AIParamModel m;
    m.evaluate = id % 3 + 1;
    m.ballFlip = (id / 3) % 6;
    m.cueFlip = (id / 18) % 5;
    m.deviation = (id / 90) % 10 + 1;
    m.spinPreference = (id / 900) % 5;
    m.spinAccuracy = (id / 4500) % 5;
    m.powerAccuracy = (id / 22500) % 5 + 1;
    m.punch = (id / 112500) % 5;
    return m;
}

std::vector<std::vector<int>> AIParamHelper::GetAIMatchArray() {
    return {{0, 0}, {0, 0}};
}

void AIParamHelper::SetParamModelByNetwork(int id, int type, int punch, int powerAccuracy, int spinAccuracy,
                                           int spinPreference, int deviation, int cueFlip, int ballFlip, int evaluate) {
    // Starts from a fresh model, so avoidFoul, which has no argument here, gets its default and
    // nothing stays from an earlier call.
    AIParamModel m;
    m.id = id;
    m.aiType = type;
    m.punch = punch;
    m.powerAccuracy = powerAccuracy;
    m.spinAccuracy = spinAccuracy;
    m.spinPreference = spinPreference;
    m.deviation = deviation;
    m.cueFlip = cueFlip;
    m.ballFlip = ballFlip;
    m.evaluate = evaluate;
    AIParamsFromNetwork = m;
}

} // namespace Voru::Core::AI
