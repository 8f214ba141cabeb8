#include "ai/AIParamHelper.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/JsonArrayHelper.h"
#include "platform/engine/Debug.h"
#include "resources/ResourcesManager.h"

namespace Voru::Core::AI {

// Rows read by field name; a missing field keeps its default, a field of the wrong
// type fails the whole text.
void from_json(const nlohmann::json& j, AIParamModel& m) {
    if (!j.is_object()) {
        throw std::invalid_argument("a parameter row must be an object");
    }
    m.id = j.value("id", m.id);
    m.aiType = j.value("aiType", m.aiType);
    m.punch = j.value("punch", m.punch);
    m.powerAccuracy = j.value("powerAccuracy", m.powerAccuracy);
    m.spinAccuracy = j.value("spinAccuracy", m.spinAccuracy);
    m.spinPreference = j.value("spinPreference", m.spinPreference);
    m.avoidFoul = j.value("avoidFoul", m.avoidFoul);
    m.deviation = j.value("deviation", m.deviation);
    m.cueFlip = j.value("cueFlip", m.cueFlip);
    m.ballFlip = j.value("ballFlip", m.ballFlip);
    m.evaluate = j.value("evaluate", m.evaluate);
}

void from_json(const nlohmann::json& j, AIAbilityModel& m) {
    if (!j.is_object()) {
        throw std::invalid_argument("an ability row must be an object");
    }
    m.id = j.value("id", m.id);
    m.param_idx = j.value("param_idx", m.param_idx);
    m.desc = j.value("desc", m.desc);
}

namespace {

template <class T>
std::vector<T> Parse(const std::string& json, const char* what) {
    try {
        return Velmo::Core::JsonArrayHelper::getJsonArray<T>(json);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(what) + ": " + e.what());
    }
}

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
    if (model.param_idx < 0 || static_cast<size_t>(model.param_idx) >= AIParams.size()) {
        Engine::Debug::LogError("[AIParamHelper] ability " + std::to_string(model.id) + ": param_idx " +
                                std::to_string(model.param_idx) + " is outside the " + std::to_string(AIParams.size()) +
                                " parameter rows");
        return std::nullopt;
    }
    return AIParams[static_cast<size_t>(model.param_idx)];
}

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
