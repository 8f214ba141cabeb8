#pragma once

#include <cstdint>
#include <vector>

namespace Velmo::Networking {

// Encrypts and decrypts byte arrays (message bodies or other payloads).
class IEncryptor {
public:
    virtual ~IEncryptor() = default;
    virtual std::vector<std::uint8_t> Encrypt(std::vector<std::uint8_t> content) = 0;
    virtual std::vector<std::uint8_t> Decrypt(std::vector<std::uint8_t> packed) = 0;
};

} // namespace Velmo::Networking
