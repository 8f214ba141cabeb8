#pragma once

// AES with a key derived from a key text. By default every encryption draws a fresh
// 16-byte IV and prefixes it to the ciphertext; the fixed-IV mode uses FIXED_IV (both
// ends must agree on it) and returns the ciphertext alone. By default the key is the
// first 16 bytes of the SHA-1 of the key text's UTF-8 bytes (AES-128); otherwise the
// bytes themselves, which must be 16, 24 or 32 long. Failures throw AESEncryptorError.
// One thread at a time.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/AESEncryptorError.h"
#include "net/CipherMode.h"
#include "net/IEncryptor.h"
#include "net/PaddingMode.h"

namespace Velmo::Networking {

class AESEncryptor : public IEncryptor {
public:
    static constexpr int BLOCK_SIZE = 16;
    // The IV text of the fixed-IV mode (16 characters).
    static constexpr const char* FIXED_IV = "VoruNetFixedIV16";

    AESEncryptor() = default;
    explicit AESEncryptor(std::string key) : _key(std::move(key)) {}

    // Off also installs the fixed IV.
    void UseRandomIV(bool use);
    void UseSHA1WhenSetKey(bool use) { _useSHA1WhenSetKey = use; }
    void SetCipherMode(CipherMode mode) { _mode = mode; }
    void SetPaddingMode(PaddingMode mode) { _padding = mode; }
    const std::string& GetKey() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

    std::vector<std::uint8_t> Encrypt(std::vector<std::uint8_t> content) override;
    std::vector<std::uint8_t> Decrypt(std::vector<std::uint8_t> packed) override;

private:
    // Logs "Key is null" and throws for an empty key text.
    std::vector<std::uint8_t> GetKeyBytes() const;
    std::vector<std::uint8_t> Run(bool encrypt, const std::uint8_t* iv, const std::uint8_t* data,
                                  std::size_t size) const;

    std::string _key;
    bool _useRandomIV = true;
    bool _useSHA1WhenSetKey = true;
    CipherMode _mode = CipherMode::CBC;
    PaddingMode _padding = PaddingMode::PKCS7;
    std::array<std::uint8_t, BLOCK_SIZE> _iv{};
};

} // namespace Velmo::Networking
