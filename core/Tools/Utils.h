#pragma once

// Small routines for native code and scripts: digests and encodings, AES of texts,
// a key:value text form, file and folder copies, time stamps, colours from text,
// Android screen measures, ordinal text tests, the stable text hash, the culture
// fix and the engine's random numbers.
//
// Files named inside the persistent data folder (ReadTextFile, WriteTextFile) may
// hold sub-folders but never climb out of it or be absolute: such names are refused
// with a warning. WriteTextFile replaces its file atomically and logs a failure.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Tools/JDictionary.h"
#include "core/Tools/TimeFormat.h"
#include "platform/engine/Color.h"
#include "platform/math/quaternion.h"

namespace Velmo::Core::Tools {

class Utils {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Dictionary = JDictionary<std::string, std::string>;

    // Digests and encodings. The MD5 forms throw DigestError ("GenerateMD5File() fail, error:" + cause).
    static std::string GenerateMD5File(const std::filesystem::path& path);
    static std::string GenerateMD5Bytes(std::span<const std::uint8_t> data);
    static std::string ToHexString(std::span<const std::uint8_t> bytes);
    // Blanks removed; an odd digit count gets a blank appended; pairs become bytes.
    // A character that is not a hex digit throws std::invalid_argument naming its
    // position (a last lone digit reads as that digit's value).
    static Bytes StrToHexByte(std::string_view hexString);
    static std::string Base64Encode(std::string_view source);
    // encoding: "utf-8", "ascii" or "unicode" (UTF-16LE); any other gives source unchanged.
    static std::string Base64Encode(std::string_view encoding, std::string_view source);
    // AES-256-CBC, PKCS#7; key and vector blank-padded and cut to 32 and 16 bytes.
    // Uppercase hex out; "" on failure.
    static std::string AESEncrypt(std::string_view data, std::string_view key, std::string_view vector);
    // The reverse; "" and an error log when data is not hex or not ciphertext for the key.
    static std::string AESDecrypt(std::string_view data, std::string_view key, std::string_view vector);

    // key:value lines (split at the first ":"); a repeated key keeps its first
    // value and is logged; a non-empty line without ":" throws std::invalid_argument
    // naming the line.
    static void ParseDictionary(std::string_view content, Dictionary& dic);
    static std::string SaveDictionary(const Dictionary* dic);

    // Files and folders (platform paths).
    static std::vector<std::string>& GetCurAllFiles(const std::string& path, std::vector<std::string>& fileList,
                                                    const std::vector<std::string>& filterExts);
    static std::vector<std::string>& GetAllFiles(const std::string& path, std::vector<std::string>& fileList,
                                                 const std::vector<std::string>& filterExts);
    static void CopyAllFiles(const std::string& sourcePath, const std::string& destPath);
    static void CopyFolder(const std::string& sourcePath, const std::string& destPath, int& index);
    static void CopyFullFolder(const std::string& sPath, const std::string& dPath);
    static void CopyFullFolder1(const std::string& sPath, const std::string& dPath);
    static void ClearOrCreateDirectory(const std::string& path, bool clear);
    static void CreateOrOpenFile(const std::string& path, const std::string& info);
    static void ReadTextFile(const std::string& fileName, const std::function<void(const std::string&)>& callback);
    static void DownloadLocalData(const std::string& path, const std::function<void(const std::string&)>& callback);
    static void WriteTextFile(const std::string& fileName, const std::string& content);

    // Time and colour.
    static std::int64_t GetTimeStamp(bool bflag);
    static std::optional<TimeFormat> GetTimeFormat(int totalSec);
    static Engine::Color StringToColor(std::string_view colorStr);
    static Engine::Color IntToColor(int colorInt);

    // Android screen.
    static int GetAndroidPixelScreenHeight();
    static int GetKeyboardHeight() { return 0; }
    static int GetIOSKeyboardHeight() { return 0; }
    // (pixel height − visible frame height) ÷ pixel height × the engine's screen height.
    static int GetAndroidKeyboardHeight(int visibleFrameHeight);
    static void updateAndroidAutoExitConfig(bool autoExit, int duration, bool useFinish);
    // The Java HashMap holding the same entries (none for none).
    static std::optional<Dictionary> dic2Map(const Dictionary* map);

    // Texts (ordinal, byte by byte on UTF-8, which equals character order).
    static bool CustomStartsWith(std::string_view a, std::string_view b);
    static bool CustomEndsWith(std::string_view a, std::string_view b);
    static std::string& UnsafeToLower(std::string& asciiString);
    static std::int32_t GetStableHashCode(std::string_view str);
    static std::string GetCopyBuffer();
    static void SetCopyBuffer(const std::optional<std::string>& content);
    // When the global locale's case mapping of "i" and "I" does not round-trip
    // (Turkish), the global locale becomes en-US.
    static void TryFixTurkishCasingCultureInfo();

    // The engine's shared random source.
    static void SetRandSeed(int seed);
    static int RandRange(int a, int b);         // a <= r < b
    static float RandRange(float a, float b);   // a <= r <= b
    static Engine::quaternion RandQuaternion(); // uniform over rotations

    static void Invoke(const std::function<void(int)>& callback, int param) {
        if (callback)
            callback(param);
    }
};

} // namespace Velmo::Core::Tools
