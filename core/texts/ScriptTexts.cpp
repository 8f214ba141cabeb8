/*
 * Answers native requests for script texts and data through registered functions, turning a
 * missing function, an empty result or an exception into "". Localization uses the text lookup to
 * fill its field at start.
 */
#include "core/texts/CGlobalDataManager.h"
#include "core/texts/CLanguageManager.h"

#include "platform/engine/Debug.h"

std::string CLanguageManager::GetStringByKey(const std::string& key, const std::vector<std::string>& args) {
    // Tested first so that a request before registration is silent; calling an empty std::function
    // would throw and log an error.
    if (!GetStringByKeyLuaFunc)
        return {};
    try {
        return GetStringByKeyLuaFunc(key, args).value_or("");
    } catch (const std::exception& e) {
        Engine::Debug::LogError("CLanguageManager.GetStringByKey " + key + ": " + e.what());
        return {};
    }
}

std::string CGlobalDataManager::GetGlobalDataByKey(const std::string& key) {
    if (!GetGlobalDataByKeyLuaFunc)
        return {};
    try {
        return GetGlobalDataByKeyLuaFunc(key).value_or("");
    } catch (const std::exception& e) {
        Engine::Debug::LogError("CGlobalDataManager.GetGlobalDataByKey " + key + ": " + e.what());
        return {};
    }
}

#include "core/texts/Localization.h"
#include "platform/engine/ui/Text.h"

void Localization::Start() {
    auto* text = GetComponent<Engine::Text>();
    // An empty key keeps the field's present text.
    if (text && !key.empty())
        text->SetText(CLanguageManager::GetStringByKey(key));
}
