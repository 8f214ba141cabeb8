#pragma once

// One consent of the Usercentrics SDK: a vendor's template id and whether the user
// consented.

#include <string>

namespace Sdk {

struct UsercentricsServiceConsent {
    std::string templateId;
    bool status = false;
};

} // namespace Sdk
