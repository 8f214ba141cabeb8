#pragma once

// The help-desk SDK as a recording stand-in: the help centre opened on a tab, and the
// hidden custom fields and tags of the support requests. Main thread.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Sdk {

// The kind of an HTML attribute as the SDK's article renderer names it; the values are
// the SDK's own.
enum class ZendeskHtmlAttribute : int {};

class ZendeskSdk {
public:
    static void OpenHelpCenter(const std::string& tab) { State().openedTabs.push_back(tab); }
    static void SetRequestCustomFields(std::map<std::int64_t, std::string> fields) {
        State().customFields = std::move(fields);
    }
    static void SetRequestTags(std::vector<std::string> tags) { State().tags = std::move(tags); }

    struct Recorded {
        std::vector<std::string> openedTabs;
        std::map<std::int64_t, std::string> customFields;
        std::vector<std::string> tags;
    };
    static Recorded& State() {
        static Recorded r;
        return r;
    }
    static void Reset() { State() = {}; }
};

} // namespace Sdk
