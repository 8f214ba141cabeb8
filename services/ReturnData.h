#pragma once

// The reply the callback address gives: code "1" is a success, _identityToken the
// identity token handed to the scripts (a secret: never logged).

#include <string>
#include <tuple>

#include "platform/engine/Members.h"

namespace Velmo::AppleAuth {

struct ReturnData {
    std::string code;
    std::string _identityToken;

    static auto Members() {
        return std::make_tuple(Engine::Member("code", &ReturnData::code),
                               Engine::Member("_identityToken", &ReturnData::_identityToken));
    }

    // The reply read from a body; an empty, unreadable or wrongly typed body gives a
    // reply without code and token.
    static ReturnData Parse(const std::string& body);
};

} // namespace Velmo::AppleAuth
