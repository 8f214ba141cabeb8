#pragma once

// The built-in texts the start-up panel and the native message boxes need before
// the scripts run: the resource "Internal/ResLanguage", a JSON object of language
// code → (text key → text). A missing or unreadable resource leaves the table empty,
// and every lookup then gives the key itself.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/SingletonBase.h"

class ResLanguageManager : public Velmo::Core::SingletonBase<ResLanguageManager> {
public:
    static constexpr const char* RESOURCE_PATH = "Internal/ResLanguage";
    static constexpr const char* LANGUAGE_KEY = "Language";
    static constexpr const char* SET_NATIVE_SUFFIX = "_SetNative";
    static constexpr const char* SUPPORTED[] = {"en", "zh", "jp", "fr", "ko", "de",    "it", "es", "pt",
                                                "tr", "hi", "id", "ru", "vn", "zh_tw", "my", "th"};

    using Table = std::map<std::string, std::map<std::string, std::string>>;

    // The parsed table; none when the resource is missing or unreadable.
    std::optional<Table> languages;

    static std::string GetSelectedLanguage();
    // The language code a device language code stands for ("en" when unsupported).
    static std::string LanguageFromDeviceCode(const std::string& deviceCode);
    std::string GetStringByKey(const std::string& key) const;

    // The table of a resource text; none (and an error logged) when it is not a JSON object.
    static std::optional<Table> ParseTable(std::string_view text);
    // Loads the resource again (tests and content changes).
    void Reload();

protected:
    friend class Velmo::Core::SingletonBase<ResLanguageManager>;
    ResLanguageManager();
};
