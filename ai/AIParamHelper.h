#pragma once

// The opponent's parameter tables: rows from the built-in data texts "AIParamConfig"
// and "AIAbilityConfig", rows decoded from a match index, and the row sent by the
// network. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "ai/AIAbilityModel.h"
#include "ai/AIParamModel.h"

namespace Voru::Core::AI {

struct AIParamHelper {
    static inline std::vector<AIParamModel> AIParams;
    static inline std::vector<AIAbilityModel> AIAbiltys;
    static inline AIParamModel AIParamsFromNetwork;
    static inline int CurrentAIModeLevel = 0; // for the scripts

    // Reads both tables. A missing text gives an empty table and a warning naming it;
    // a text that is not an array of rows gives an empty table and the parser's message.
    static void InitConfig();
    static std::vector<AIParamModel> GetAIParamModels();
    static std::vector<AIAbilityModel> GetAIAbilityModels();
    // Parsers of the two texts (what GetAI*Models read); throw std::runtime_error with
    // the parser's message.
    static std::vector<AIParamModel> ParseAIParamModels(const std::string& json);
    static std::vector<AIAbilityModel> ParseAIAbilityModels(const std::string& json);

    // AIParams[model.param_idx]; none, with an error naming the index, when out of range.
    static std::optional<AIParamModel> GetParamModelByAbilityModel(const AIAbilityModel& model);
    // The digits of id in a mixed radix, least significant first (see the source).
    static AIParamModel GetParamModelByMatchIndex(int id);
    // Two integer pairs, both (0, 0).
    static std::vector<std::vector<int>> GetAIMatchArray();
    static void SetParamModelByNetwork(int id, int type, int punch, int powerAccuracy, int spinAccuracy,
                                       int spinPreference, int deviation, int cueFlip, int ballFlip, int evaluate);
};

} // namespace Voru::Core::AI
