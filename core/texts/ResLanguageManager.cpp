/*
 * Loads a table of built-in texts and looks them up in the selected language. The constructor
 * fills the table through Reload, and each lookup works out the language afresh, so a changed
 * preference takes effect at once.
 */
#include "core/texts/ResLanguageManager.h"

#include "core/Tools/PlayerPrefsManager.h"
#include "core/Tools/SystemInfoHelper.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/Resources.h"

using Velmo::Core::Tools::PlayerPrefsManager;

ResLanguageManager::ResLanguageManager() {
    Reload();
}

std::optional<ResLanguageManager::Table> ResLanguageManager::ParseTable(std::string_view text) {
    try {
        Engine::Json j = Engine::JsonUtil::Parse(text, RESOURCE_PATH);
        // Thrown to the handler below, so a wrong top-level type is logged and answered like a
        // parse error.
        if (!j.is_object())
            throw Engine::JsonError(std::string(RESOURCE_PATH) + ": not an object");
        Table table;
        // Members that are not texts are skipped; the rest of the table stays usable.
        for (const auto& [lang, texts] : j.items()) {
            if (!texts.is_object())
                continue;
            // Creates the language's entry even if it holds no texts; lookups in it then give the
            // key, not the English text.
            auto& out = table[lang];
            for (const auto& [key, value] : texts.items())
                if (value.is_string())
                    out[key] = value.get<std::string>();
        }
        return table;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
        return std::nullopt;
    }
}

void ResLanguageManager::Reload() {
    languages.reset();
    if (auto asset = Engine::Resources::LoadText(RESOURCE_PATH))
        languages = ParseTable(asset->text);
}

// "zh-Hant-TW" gives "zh_tw", and "ja-JP" is cut to "ja" and renamed "jp". A code shorter than two
// characters leaves the candidate empty, which ends in "en".
std::string ResLanguageManager::LanguageFromDeviceCode(const std::string& code) {
    std::string candidate;
    if (code.find("Hant") != std::string::npos)
        candidate = "zh_tw";
    else if (code.size() >= 2)
        candidate = code.substr(0, 2);
    if (candidate == "ja")
        candidate = "jp";
    else if (candidate == "vi")
        candidate = "vn";
    else if (candidate == "ms")
        candidate = "my";
    for (const char* s : SUPPORTED)
        if (candidate == s)
            return candidate;
    return "en";
}

std::string ResLanguageManager::GetSelectedLanguage() {
    // The stored language counts only while the flag is non-zero; it is not checked against
    // SUPPORTED.
    if (PlayerPrefsManager::GetInt(std::string(LANGUAGE_KEY) + SET_NATIVE_SUFFIX, 0) != 0)
        return PlayerPrefsManager::GetString(LANGUAGE_KEY, "en");
    return LanguageFromDeviceCode(Velmo::Core::Tools::SystemInfoHelper::GetLanguageCode());
}

std::string ResLanguageManager::GetStringByKey(const std::string& key) const {
    if (!languages)
        return key;
    auto lang = languages->find(GetSelectedLanguage());
    // English replaces a whole missing language, not a single missing key.
    if (lang == languages->end())
        lang = languages->find("en");
    if (lang == languages->end())
        return key;
    auto text = lang->second.find(key);
    return text == lang->second.end() ? key : text->second;
}
