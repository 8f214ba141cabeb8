/*
 * Checks the AES byte encryptor through round trips, fixed ciphertexts and refused input, and the
 * pass-through encryptor by buffer identity. With a random IV the packed form is the IV followed
 * by the ciphertext, and Decrypt takes the IV back from the front. Each test builds its own
 * encryptors, so key, IV and padding settings do not carry over.
 */
#include <gtest/gtest.h>

#include "net/AESEncryptor.h"
#include "net/DefaultEncryption.h"
#include "platform/engine/Debug.h"

namespace {

using Velmo::Networking::AESEncryptor;
using Velmo::Networking::AESEncryptorError;
using Bytes = std::vector<std::uint8_t>;

// Two digits make one byte, so "2681" gives 0x26, 0x81. The i + 1 bound drops an odd last digit.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

TEST(AESEncryptor, RandomIvRoundTripsWithAFreshIvEachTime) {
    AESEncryptor aes("secret");
    const Bytes content = Text("a message body of some length");
    const Bytes a = aes.Encrypt(content);
    const Bytes b = aes.Encrypt(content);
    EXPECT_NE(a, b);
    AESEncryptor fixed("secret");
    fixed.UseRandomIV(false);
    const std::size_t plain = fixed.Encrypt(content).size();
    // The 29 content bytes pad to 32, and the IV in front makes 48.
    EXPECT_EQ(a.size(), plain + 16);
    EXPECT_EQ(b.size(), plain + 16);
    EXPECT_EQ(aes.Decrypt(a), content);
    EXPECT_EQ(aes.Decrypt(b), content);
    EXPECT_EQ(aes.Decrypt(aes.Encrypt({})), Bytes{});
}

TEST(AESEncryptor, KnownAnswers) {
    // Fixed IV, key = first 16 bytes of SHA-1("secret"); and the raw 16-byte key.
    AESEncryptor aes("secret");
    aes.UseRandomIV(false);
    EXPECT_EQ(aes.Encrypt(Text("hello")), FromHex("2681a1fdbf1cb56358c7302835fdb6f9")) << "one padded block";
    EXPECT_EQ(aes.Decrypt(FromHex("2681a1fdbf1cb56358c7302835fdb6f9")), Text("hello"));
    aes.SetKey("0123456789abcdef");
    // The switch is flipped after SetKey and must still decide how the next Encrypt uses that key.
    aes.UseSHA1WhenSetKey(false);
    EXPECT_EQ(aes.Encrypt(Text("hello")), FromHex("4076d5e5bb925dc2cb7ec2058cc51f2b"));

    // The standard CBC-AES128 vector, through the packed form (IV + ciphertext).
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    AESEncryptor nist(std::string(key.begin(), key.end()));
    nist.UseSHA1WhenSetKey(false);
    // The plaintext fills its block and ends in 0x2a, which a padding check would refuse.
    nist.SetPaddingMode(Velmo::Networking::PaddingMode::None);
    Bytes packed = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes cipher = FromHex("7649abac8119b246cee98e9b12e9197d");
    packed.insert(packed.end(), cipher.begin(), cipher.end());
    EXPECT_EQ(nist.Decrypt(packed), FromHex("6bc1bee22e409f96e93d7e117393172a"));
}

TEST(AESEncryptor, FailuresAreRaised) {
    Engine::Debug::Capture log;
    AESEncryptor none;
    EXPECT_THROW(none.Encrypt(Text("x")), AESEncryptorError);
    EXPECT_TRUE(log.Contains("Key is null"));

    AESEncryptor raw("short");
    raw.UseSHA1WhenSetKey(false);
    EXPECT_THROW(raw.Encrypt(Text("x")), AESEncryptorError) << "not an AES key length";

    AESEncryptor aes("secret");
    EXPECT_THROW(aes.Decrypt(Bytes(15, 0)), AESEncryptorError) << "shorter than the IV";
    Bytes packed = aes.Encrypt(Text("hello"));
    AESEncryptor wrong("other");
    // With the random IV on, these 16 bytes would be taken as the IV, leaving no ciphertext.
    wrong.UseRandomIV(false);
    EXPECT_THROW(wrong.Decrypt(FromHex("2681a1fdbf1cb56358c7302835fdb6f9")), AESEncryptorError)
        << "wrong key: bad padding";
    // 32 packed bytes become 31, which leaves 15 after the IV.
    packed.pop_back();
    EXPECT_THROW(aes.Decrypt(packed), AESEncryptorError) << "not whole blocks";
}

TEST(DefaultEncryption, HandsBackTheSameArray) {
    Velmo::Networking::DefaultEncryption pass;
    Bytes content = Text("same");
    // Moving a vector keeps its buffer, so an equal pointer afterwards shows that nothing was
    // copied.
    const std::uint8_t* data = content.data();
    Bytes out = pass.Encrypt(std::move(content));
    EXPECT_EQ(out.data(), data);
    EXPECT_EQ(pass.Decrypt(out), Text("same"));
}

} // namespace
