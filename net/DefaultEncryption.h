#pragma once

#include "net/IEncryptor.h"

namespace Velmo::Networking {

// Pass-through: the array given is the array returned.
class DefaultEncryption : public IEncryptor {
public:
    std::vector<std::uint8_t> Encrypt(std::vector<std::uint8_t> content) override { return content; }
    std::vector<std::uint8_t> Decrypt(std::vector<std::uint8_t> packed) override { return packed; }
};

} // namespace Velmo::Networking
