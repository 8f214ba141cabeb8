/*
 * Computes MD5 digests through a small owner of an OpenSSL context, and a separate 32-bit text
 * hash that uses no library. Each MD5 entry point builds its own Md5, feeds it with Add and ends
 * with one Hex call, so calls share no state. OpenSSL and file errors both leave as DigestError
 * through Fail.
 */
#include "core/Tools/Digest.h"

#include <memory>

#include <openssl/evp.h>

#include "platform/engine/Files.h"
#include "platform/engine/Utf8.h"

namespace Velmo::Core::Tools {

namespace {

[[noreturn]] void Fail(const std::string& cause) {
    throw DigestError(std::string(Digest::MD5_FAILURE) + cause);
}

struct Md5 {
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx{EVP_MD_CTX_new(), EVP_MD_CTX_free};
    Md5() {
        if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
            Fail("MD5 is not available");
    }
    void Add(const void* data, size_t n) {
        // Empty input is skipped because its data pointer may be null; the digest is the same
        // without it.
        if (n && EVP_DigestUpdate(ctx.get(), data, n) != 1)
            Fail("MD5 update failed");
    }
    // Finalises the context, so it is called once, after the last Add. Each byte gives its high
    // digit first: 0x0F becomes "0f".
    std::string Hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        if (EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1)
            Fail("MD5 final failed");
        static const char* digits = "0123456789abcdef";
        std::string out;
        out.reserve(len * 2);
        for (unsigned i = 0; i < len; ++i) {
            out.push_back(digits[digest[i] >> 4]);
            out.push_back(digits[digest[i] & 0xF]);
        }
        return out;
    }
};

} // namespace

std::string Digest::Md5Hex(std::span<const std::uint8_t> data) {
    Md5 md5;
    md5.Add(data.data(), data.size());
    return md5.Hex();
}

std::string Digest::Md5Hex(std::string_view bytes) {
    Md5 md5;
    md5.Add(bytes.data(), bytes.size());
    return md5.Hex();
}

std::string Digest::Md5HexFile(const std::filesystem::path& file) {
    Md5 md5;
    try {
        Engine::Files::ReadBlocks(file, [&](std::string_view block) { md5.Add(block.data(), block.size()); });
    } catch (const Engine::FileError& e) {
        // Turns a file error into the one type callers expect; a DigestError from Add does not
        // match this handler and keeps its message.
        Fail(e.what());
    }
    return md5.Hex();
}

std::int32_t Digest::StableHash(std::u16string_view text) {
    std::uint32_t a = 5381;
    std::uint32_t b = 5381;
    // Even positions feed a, odd ones b. For "a" only the first lane moves: 5381 × 33 ^ 97 =
    // 177604, and the result is 372029373.
    for (size_t i = 0; i < text.size() && text[i] != 0; i += 2) {
        a = (a * 33u) ^ text[i];
        if (i + 1 >= text.size() || text[i + 1] == 0)
            break;
        b = (b * 33u) ^ text[i + 1];
    }
    return static_cast<std::int32_t>(a + b * 1566083941u);
}

std::int32_t Digest::StableHash(std::string_view utf8) {
    return StableHash(Engine::Utf8::ToUtf16(utf8));
}

} // namespace Velmo::Core::Tools
