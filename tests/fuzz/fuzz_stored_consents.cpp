// The Usercentrics consents stored in the preference store, as the consent layer reads
// them back at start-up (`PrivacyTermHelper::ParseStoredConsents`): any text reads as
// a consent list or as none, and a list that reads writes and reads back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/PrivacyTermHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto consents = PrivacyTermHelper::ParseStoredConsents(text);
    if (!consents)
        return 0;
    const auto again = PrivacyTermHelper::ParseStoredConsents(PrivacyTermHelper::StoredConsentsText(*consents));
    if (!again || again->size() != consents->size())
        std::abort();
    for (std::size_t i = 0; i < consents->size(); ++i)
        if ((*again)[i].templateId != (*consents)[i].templateId || (*again)[i].status != (*consents)[i].status)
            std::abort();
    return 0;
}
