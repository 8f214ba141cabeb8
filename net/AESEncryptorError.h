#pragma once

#include <stdexcept>

namespace Velmo::Networking {

// A cipher failure: no key, a key of a length AES does not take, bad padding, or
// packed input shorter than its IV.
class AESEncryptorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Velmo::Networking
