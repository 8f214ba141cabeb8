/*
 * Encrypts and decrypts byte buffers through OpenSSL's EVP interface. Encrypt and Decrypt settle
 * only where the IV comes from; both then use Run, which derives the key, picks the cipher and
 * processes the whole input. Key and options are read on each call, so a setter takes effect from
 * the next one, and both ends need equal settings.
 */
#include "net/AESEncryptor.h"

#include <cstring>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "platform/engine/Debug.h"

namespace Velmo::Networking {

namespace {

const EVP_CIPHER* CipherFor(CipherMode mode, std::size_t keyLength) {
    // Any mode other than CBC selects ECB, which takes no IV, so the one passed to Run then has no
    // effect.
    const bool cbc = mode == CipherMode::CBC;
    switch (keyLength) {
    case 16:
        return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 24:
        return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 32:
        return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    default:
        throw AESEncryptorError("Specified key is not a valid size for this algorithm (" + std::to_string(keyLength) +
                                " bytes)");
    }
}

} // namespace

void AESEncryptor::UseRandomIV(bool use) {
    _useRandomIV = use;
    // Copies the 16 characters without the terminating zero. Since this is also the only way to
    // turn random IVs off, _iv is filled before it is ever read.
    if (!use)
        std::memcpy(_iv.data(), FIXED_IV, BLOCK_SIZE);
}

std::vector<std::uint8_t> AESEncryptor::GetKeyBytes() const {
    if (_key.empty()) {
        Engine::Debug::LogError("Key is null");
        throw AESEncryptorError("Key is null");
    }
    std::vector<std::uint8_t> text(_key.begin(), _key.end());
    if (!_useSHA1WhenSetKey)
        return text;
    unsigned char digest[SHA_DIGEST_LENGTH];
    unsigned int digestLength = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &digestLength, EVP_sha1(), nullptr) != 1)
        throw AESEncryptorError("SHA-1 failed");
    // SHA-1 yields 20 bytes; keeping 16 makes CipherFor choose AES-128.
    return std::vector<std::uint8_t>(digest, digest + 16);
}

std::vector<std::uint8_t> AESEncryptor::Run(bool encrypt, const std::uint8_t* iv, const std::uint8_t* data,
                                            std::size_t size) const {
    const std::vector<std::uint8_t> key = GetKeyBytes();
    const EVP_CIPHER* cipher = CipherFor(_mode, key.size());
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv, encrypt ? 1 : 0) != 1)
        throw AESEncryptorError("cipher set-up failed");
    // With PKCS7, 20 bytes encrypt to 32, and 16 also to 32, as a full block is added. Without it
    // the input must be a multiple of 16, or the final step fails.
    EVP_CIPHER_CTX_set_padding(ctx.get(), _padding == PaddingMode::PKCS7 ? 1 : 0);
    // EVP takes lengths as int; the margin leaves room for the added block.
    if (size > static_cast<std::size_t>(INT32_MAX - BLOCK_SIZE))
        throw AESEncryptorError("input too long");
    std::vector<std::uint8_t> out(size + BLOCK_SIZE);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw AESEncryptorError(encrypt ? "encryption failed (the input is not a whole number of blocks)"
                                        : "Padding is invalid and cannot be removed.");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::vector<std::uint8_t> AESEncryptor::Encrypt(std::vector<std::uint8_t> content) {
    if (!_useRandomIV)
        return Run(true, _iv.data(), content.data(), content.size());
    std::array<std::uint8_t, BLOCK_SIZE> iv{};
    if (RAND_bytes(iv.data(), BLOCK_SIZE) != 1)
        throw AESEncryptorError("no random IV");
    std::vector<std::uint8_t> cipherText = Run(true, iv.data(), content.data(), content.size());
    std::vector<std::uint8_t> packed(iv.begin(), iv.end());
    packed.insert(packed.end(), cipherText.begin(), cipherText.end());
    return packed;
}

std::vector<std::uint8_t> AESEncryptor::Decrypt(std::vector<std::uint8_t> packed) {
    if (!_useRandomIV)
        return Run(false, _iv.data(), packed.data(), packed.size());
    // Exactly 16 bytes pass this test and leave an empty ciphertext, which the final step rejects
    // under PKCS7.
    if (packed.size() < BLOCK_SIZE)
        throw AESEncryptorError("packed input is shorter than its IV");
    return Run(false, packed.data(), packed.data() + BLOCK_SIZE, packed.size() - BLOCK_SIZE);
}

} // namespace Velmo::Networking
