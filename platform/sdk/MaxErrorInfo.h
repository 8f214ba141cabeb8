#pragma once

// A load or display error of the MAX mediation SDK: its code, the code's name and
// the SDK's message.

#include <string>

namespace Sdk {

struct MaxErrorInfo {
    static constexpr int NoFill = 204;

    int Code = -1;
    std::string Message;

    std::string CodeName() const {
        switch (Code) {
        case NoFill:
            return "NoFill";
        case -1000:
            return "NoNetwork";
        case -1001:
            return "NetworkTimeout";
        case -5001:
            return "AdLoadFailed";
        case -23:
            return "FullscreenAdAlreadyShowing";
        default:
            return "Unspecified";
        }
    }
    std::string ToString() const { return "MaxError(code=" + std::to_string(Code) + ", message=" + Message + ")"; }
};

} // namespace Sdk
