/*
 * General helpers for text, ciphers, files, time, colours and random numbers, with no state of
 * their own. AESEncrypt and AESDecrypt share Aes and carry the ciphertext as hex text, the folder
 * functions rest on List for a repeatable order, and the text file functions resolve names through
 * InPersistent. What they change lives elsewhere: the file system, the clipboard, the global
 * locale and the Engine::Random generator. Error handling differs by group: folder functions let
 * file system exceptions out, while the cipher and text file functions give an empty result or a
 * log entry.
 */
#include "core/Tools/Utils.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <openssl/evp.h>

#include "core/Tools/Digest.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clipboard.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Utf8.h"
#include "platform/native/AndroidPhone.h"
#include "platform/native/JavaException.h"

namespace Velmo::Core::Tools {

namespace fs = std::filesystem;

namespace {

// Text blank-padded to `units` UTF-16 units, as UTF-8, cut to `bytes` bytes.
std::string KeyBytes(std::string_view text, size_t units, size_t bytes) {
    // UTF-8 text has at least as many bytes as UTF-16 units, so once padded to the unit count it
    // is never shorter than the cipher needs. A key of 5 ASCII letters gets 27 blanks to reach 32.
    // One of 32 two-byte letters gets none and is cut from 64 bytes to 32, so later letters have
    // no effect.
    std::string s(text);
    const size_t have = Engine::Utf8::ToUtf16(text).size();
    if (have < units)
        s.append(units - have, ' ');
    s.resize(std::min(s.size(), bytes));
    return s;
}

// Owns the context, so that each early return in Aes frees it.
struct Cipher {
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

// AES-256-CBC with PKCS#7 padding; false on any failure.
bool Aes(bool encrypt, std::span<const std::uint8_t> in, std::string_view key, std::string_view vector,
         std::string& out) {
    const std::string k = KeyBytes(key, 32, 32);
    const std::string iv = KeyBytes(vector, 16, 16);
    Cipher c;
    // OpenSSL reads 32 key bytes and 16 vector bytes through bare pointers, with no length passed.
    // KeyBytes must therefore deliver those full sizes.
    if (!c.ctx ||
        EVP_CipherInit_ex(c.ctx.get(), EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(k.data()),
                          reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1)
        return false;
    // Room for the padding: encryption adds 1 to 16 bytes, and 32 spare bytes cover two whole
    // blocks. The string is cut to the length really written at the end.
    out.resize(in.size() + 32);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(c.ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n1, in.data(),
                         static_cast<int>(in.size())) != 1)
        return false;
    // Writes the last block right after the n1 bytes already there. When decrypting, wrong padding
    // or an incomplete block shows up here, after out has received data, so callers must ignore
    // out on false.
    if (EVP_CipherFinal_ex(c.ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n1, &n2) != 1)
        return false;
    out.resize(static_cast<size_t>(n1 + n2));
    return true;
}

// Includes the dot, as in ".txt".
std::string Extension(const fs::path& p) {
    return p.extension().string();
}

// An exact, case-sensitive match: ".txt" in the list does not cover "a.TXT".
bool Filtered(const fs::path& p, const std::vector<std::string>& filterExts) {
    return std::find(filterExts.begin(), filterExts.end(), Extension(p)) != filterExts.end();
}

// A folder's files and sub-folders, each sorted by name (the listing order of the
// platform is not stable).
void List(const fs::path& dir, std::vector<fs::path>* files, std::vector<fs::path>* folders) {
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.is_directory()) {
            if (folders)
                folders->push_back(e.path());
        } else if (files) {
            files->push_back(e.path());
        }
    }
    if (files)
        std::sort(files->begin(), files->end());
    if (folders)
        std::sort(folders->begin(), folders->end());
}

// A name inside the persistent data folder, or none (with a warning).
std::optional<fs::path> InPersistent(const std::string& fileName, const char* who) {
    std::string why;
    if (!Engine::Files::IsValidName(fileName, Engine::Files::NameForm::RelativePath, &why)) {
        Engine::Debug::LogWarning(std::string(who) + " refused the file name \"" + fileName + "\": " + why);
        return std::nullopt;
    }
    return Engine::Application::persistentDataPath() / fileName;
}

// Creates the target first because copy_file does not make folders; this way empty folders are
// copied too. The counter, when given, counts files and not folders, across all levels.
void CopyTree(const fs::path& from, const fs::path& to, int* index) {
    fs::create_directories(to);
    std::vector<fs::path> files, folders;
    List(from, &files, &folders);
    for (const auto& f : files) {
        fs::copy_file(f, to / f.filename(), fs::copy_options::overwrite_existing);
        if (index)
            ++*index;
    }
    for (const auto& d : folders)
        CopyTree(d, to / d.filename(), index);
}

} // namespace

std::string Utils::GenerateMD5File(const fs::path& path) {
    return Digest::Md5HexFile(path);
}

std::string Utils::GenerateMD5Bytes(std::span<const std::uint8_t> data) {
    return Digest::Md5Hex(data);
}

std::string Utils::ToHexString(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first, so 0x3F becomes "3F".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

// Blanks are dropped before pairing, so "AB C" and "ABC" both give the bytes AB and 0C. Any other
// character that is not a hex digit throws.
Utils::Bytes Utils::StrToHexByte(std::string_view hexString) {
    std::string s;
    s.reserve(hexString.size() + 1);
    for (char c : hexString)
        if (c != ' ')
            s.push_back(c);
    // An odd count is filled up with one blank, the only blank left in the text. It marks the last
    // digit as standing alone.
    if (s.size() % 2 != 0)
        s.push_back(' ');
    auto digit = [&](size_t i, bool blankIsEnd) -> int {
        const char c = s[i];
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (blankIsEnd && c == ' ')
            return -1;
        throw std::invalid_argument("StrToHexByte: \"" + std::string(1, c) + "\" at " + std::to_string(i) +
                                    " is not a hex digit");
    };
    Bytes out;
    out.reserve(s.size() / 2);
    for (size_t i = 0; i < s.size(); i += 2) {
        const int hi = digit(i, false);
        const int lo = digit(i + 1, i + 2 == s.size());
        // A lone last digit is the byte's value itself and is not shifted: "C" gives 0x0C, not
        // 0xC0.
        out.push_back(static_cast<std::uint8_t>(lo < 0 ? hi : hi << 4 | lo));
    }
    return out;
}

std::string Utils::Base64Encode(std::string_view source) {
    return Base64Encode("utf-8", source);
}

// The source arrives as UTF-8 and is converted to the named encoding before it is encoded. The
// name is matched without regard to case, and an unknown name returns the source unchanged rather
// than failing.
std::string Utils::Base64Encode(std::string_view encoding, std::string_view source) {
    std::string lower(encoding);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string bytes;
    if (lower == "utf-8" || lower == "utf8") {
        bytes = std::string(source);
    } else if (lower == "ascii" || lower == "us-ascii") {
        // Characters outside ASCII become "?", as the ASCII encoder writes them.
        for (char16_t u : Engine::Utf8::ToUtf16(source))
            bytes.push_back(u < 0x80 ? static_cast<char>(u) : '?');
    } else if (lower == "unicode" || lower == "utf-16" || lower == "utf-16le") {
        for (char16_t u : Engine::Utf8::ToUtf16(source)) {
            // Low byte first, without a byte order mark: "A" becomes 41 00.
            bytes.push_back(static_cast<char>(u & 0xFF));
            bytes.push_back(static_cast<char>(u >> 8));
        }
    } else {
        return std::string(source);
    }
    // Four characters for each started group of three bytes: 5 bytes give 8 characters.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    if (n < 0)
        return std::string(source);
    out.resize(static_cast<size_t>(n));
    return out;
}

// Gives upper-case hex. Padding always adds bytes, so 16 bytes of data become 32 of ciphertext and
// 64 hex digits.
std::string Utils::AESEncrypt(std::string_view data, std::string_view key, std::string_view vector) {
    std::string out;
    const auto* p = reinterpret_cast<const std::uint8_t*>(data.data());
    if (!Aes(true, std::span(p, data.size()), key, vector, out))
        return "";
    return ToHexString(std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
}

// Takes the hex text of AESEncrypt, in either case. Bad hex and a failed decryption are both
// logged and return "", which is also the result for encrypted empty text.
std::string Utils::AESDecrypt(std::string_view data, std::string_view key, std::string_view vector) {
    Bytes cipher;
    try {
        cipher = StrToHexByte(data);
    } catch (const std::invalid_argument& e) {
        Engine::Debug::LogError(std::string("AESDecrypt: ") + e.what());
        return "";
    }
    std::string out;
    if (!Aes(false, cipher, key, vector, out)) {
        Engine::Debug::LogError("AESDecrypt: the data is not ciphertext for this key and vector");
        return "";
    }
    return out;
}

void Utils::ParseDictionary(std::string_view content, Dictionary& dic) {
    size_t start = 0;
    while (start < content.size()) {
        // Either line-end character closes a line, so "\r\n" leaves an empty line in between,
        // which is skipped below.
        size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = content.size();
        const std::string_view line = content.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        const size_t colon = line.find(':');
        // Entries added from earlier lines stay in dic when this throws.
        if (colon == std::string_view::npos)
            throw std::invalid_argument("ParseDictionary: the line \"" + std::string(line) + "\" has no \":\"");
        const std::string key(line.substr(0, colon));
        // The first value for a key wins, including one that was in dic before the call; the
        // repeat is logged and skipped.
        if (dic.ContainsKey(key)) {
            Engine::Debug::LogError("infos[0]:" + key);
            continue;
        }
        // Only the first colon divides the line: "time:10:30" gives the key "time" and the value
        // "10:30".
        dic.Add(key, std::string(line.substr(colon + 1)));
    }
}

std::string Utils::SaveDictionary(const Dictionary* dic) {
    std::string out;
    if (!dic)
        return out;
    // Keys and Values run in parallel, so one index yields a pair. The lines have the form
    // ParseDictionary reads.
    for (size_t i = 0; i < dic->Keys.size(); ++i)
        out += dic->Keys[i] + ":" + dic->Values[i] + "\n";
    return out;
}

std::vector<std::string>& Utils::GetCurAllFiles(const std::string& path, std::vector<std::string>& fileList,
                                                const std::vector<std::string>& filterExts) {
    std::vector<fs::path> files;
    List(path, &files, nullptr);
    // The filter names extensions to leave out, not to keep. Paths are appended to whatever
    // fileList already holds.
    for (const auto& f : files)
        if (!Filtered(f, filterExts))
            fileList.push_back(f.string());
    return fileList;
}

std::vector<std::string>& Utils::GetAllFiles(const std::string& path, std::vector<std::string>& fileList,
                                             const std::vector<std::string>& filterExts) {
    GetCurAllFiles(path, fileList, filterExts);
    std::vector<fs::path> folders;
    List(path, nullptr, &folders);
    // A folder's own files come before those of its sub-folders, which follow in name order.
    for (const auto& d : folders)
        GetAllFiles(d.string(), fileList, filterExts);
    return fileList;
}

// Flattens the tree: files from all levels land directly in destPath, which must exist. With
// a/x.txt and b/x.txt the second copy throws, and the files copied before it remain.
void Utils::CopyAllFiles(const std::string& sourcePath, const std::string& destPath) {
    std::vector<std::string> all;
    GetAllFiles(sourcePath, all, {});
    for (const auto& f : all)
        fs::copy_file(f, fs::path(destPath) / fs::path(f).filename()); // an existing name throws
}

// Adds the number of files copied to index without resetting it, so one counter can run over
// several calls.
void Utils::CopyFolder(const std::string& sourcePath, const std::string& destPath, int& index) {
    CopyTree(sourcePath, destPath, &index);
}

void Utils::CopyFullFolder(const std::string& sPath, const std::string& dPath) {
    CopyTree(sPath, dPath, nullptr);
}

// Unlike CopyFullFolder, a missing source is quietly ignored, and empty folders are not recreated
// because folders are made only for the files found.
void Utils::CopyFullFolder1(const std::string& sPath, const std::string& dPath) {
    std::string root = sPath;
    while (!root.empty() && (root.back() == '/' || root.back() == '\\'))
        root.pop_back();
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        return;
    std::vector<std::string> all;
    GetAllFiles(root, all, {});
    for (const auto& f : all) {
        // The path below root is kept, so sub/x.txt ends up as sub/x.txt under dPath.
        const fs::path target = fs::path(dPath + "/" + fs::relative(f, root).string());
        fs::create_directories(target.parent_path());
        fs::copy_file(f, target, fs::copy_options::overwrite_existing);
    }
}

void Utils::ClearOrCreateDirectory(const std::string& path, bool clear) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        fs::create_directories(path);
        return;
    }
    // An existing folder is left as it is unless clear is set; then its contents go but the folder
    // itself stays.
    if (!clear)
        return;
    Engine::Debug::Log("==============>清空" + path);
    for (const auto& e : fs::directory_iterator(path))
        fs::remove_all(e.path());
}

void Utils::CreateOrOpenFile(const std::string& path, const std::string& info) {
    // Errors are not caught here, whereas WriteTextFile logs a failed write.
    Engine::Files::WriteAtomic(path, info + "\n");
}

// With a name and a callback given, the callback runs before this returns, and gets "" for a
// refused name or a failed read.
void Utils::ReadTextFile(const std::string& fileName, const std::function<void(const std::string&)>& callback) {
    if (fileName.empty() || !callback)
        return;
    std::string text;
    if (auto file = InPersistent(fileName, "ReadTextFile")) {
        try {
            text = Engine::Files::ReadGuarded(*file);
        } catch (const Engine::FileError&) {
            text.clear();
        }
    }
    // Kept outside the try so that a FileError thrown by the callback itself is not taken for a
    // failed read.
    callback(text);
}

void Utils::DownloadLocalData(const std::string& path, const std::function<void(const std::string&)>& callback) {
    // The path is used as given, not placed under the persistent data folder, and a read error
    // goes to the caller instead of the callback.
    const std::string text = Engine::Files::ReadGuarded(path);
    if (callback)
        callback(text);
}

void Utils::WriteTextFile(const std::string& fileName, const std::string& content) {
    // Empty content is ignored, so this cannot be used to empty a file.
    if (fileName.empty() || content.empty())
        return;
    auto file = InPersistent(fileName, "WriteTextFile");
    if (!file)
        return;
    std::string why;
    if (!Engine::Files::TryWriteAtomic(*file, content, &why))
        Engine::Debug::LogError("WriteTextFile: " + why);
}

// True asks for seconds, false for milliseconds. 2500 ms gives 2 and 3500 ms gives 4.
std::int64_t Utils::GetTimeStamp(bool bflag) {
    const std::int64_t ms = Engine::DateTime::UnixTimeMilliseconds();
    if (!bflag)
        return ms;
    // Nearest whole second, halves to even, as the managed side rounds.
    return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(ms) / 1000.0));
}

std::optional<TimeFormat> Utils::GetTimeFormat(int totalSec) {
    if (totalSec < 0)
        return std::nullopt;
    // Each remainder drops the larger units first: 93784 seconds give 1 day, 2 hours, 3 minutes
    // and 4 seconds.
    return TimeFormat{totalSec / 86400, totalSec % 86400 / 3600, totalSec % 3600 / 60, totalSec % 60};
}

// Empty text gives transparent black, while text that is not 1 to 8 hex digits gives opaque black
// through IntToColor(0).
Engine::Color Utils::StringToColor(std::string_view colorStr) {
    if (colorStr.empty())
        return {0, 0, 0, 0};
    if (colorStr.front() == '#')
        colorStr.remove_prefix(1);
    std::uint32_t v = 0;
    // Eight digits are as many as fit in 32 bits.
    bool ok = !colorStr.empty() && colorStr.size() <= 8;
    for (char c : colorStr) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else {
            ok = false;
            break;
        }
        v = v << 4 | static_cast<std::uint32_t>(d);
    }
    return IntToColor(ok ? static_cast<int>(v) : 0);
}

// Reads the bits as 0xRRGGBB and ignores the top eight, so alpha is always 1: 0xFF8000 gives red
// 1, green about 0.502 and blue 0.
Engine::Color Utils::IntToColor(int colorInt) {
    const auto v = static_cast<std::uint32_t>(colorInt);
    return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
            static_cast<float>(v & 0xFF) / 255.0f, 1.0f};
}

int Utils::GetAndroidPixelScreenHeight() {
    try {
        return Native::AndroidPhone::GetDisplayHeightPixels();
    } catch (const Native::JavaException&) {
        return 0;
    }
}

int Utils::GetAndroidKeyboardHeight(int visibleFrameHeight) {
    const int pixels = GetAndroidPixelScreenHeight();
    // Covers the 0 that stands for a failed query and keeps the division below from dividing by
    // zero.
    if (pixels <= 0)
        return 0;
    // Converts the covered share of the display into engine screen units: 2400 pixels with 1500
    // visible leave 0.375 covered, which is 450 on a screen height of 1200.
    return static_cast<int>(static_cast<float>(pixels - visibleFrameHeight) / static_cast<float>(pixels) *
                            static_cast<float>(Engine::Screen::height()));
}

void Utils::updateAndroidAutoExitConfig(bool autoExit, int duration, bool useFinish) {
    using Native::AndroidPhone;
    // Values travel as text. An exception from one call leaves the later settings unsent.
    AndroidPhone::CallJobSchedulerTool("autoExitApp", autoExit ? "true" : "false");
    AndroidPhone::CallJobSchedulerTool("setDurationTime", std::to_string(duration));
    AndroidPhone::CallJobSchedulerTool("setKillUseFinish", useFinish ? "true" : "false");
}

// Returns a copy, so later changes to it do not reach map. Null gives no value, which differs from
// an empty dictionary.
std::optional<Utils::Dictionary> Utils::dic2Map(const Dictionary* map) {
    if (!map)
        return std::nullopt;
    return *map;
}

bool Utils::CustomStartsWith(std::string_view a, std::string_view b) {
    return b.size() <= a.size() && a.compare(0, b.size(), b) == 0;
}

bool Utils::CustomEndsWith(std::string_view a, std::string_view b) {
    // The size test must come first: with a longer b the subtraction would wrap around and compare
    // would throw. An empty b always matches.
    return b.size() <= a.size() && a.compare(a.size() - b.size(), b.size(), b) == 0;
}

// Changes the string in place and returns the same one. Only A to Z are touched, so the bytes of
// multi-byte UTF-8 characters stay intact, and the loop ends at the first zero byte.
std::string& Utils::UnsafeToLower(std::string& asciiString) {
    for (char& c : asciiString) {
        if (c == '\0')
            break;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return asciiString;
}

std::int32_t Utils::GetStableHashCode(std::string_view str) {
    return Digest::StableHash(str);
}

std::string Utils::GetCopyBuffer() {
    return Engine::Clipboard::GetText();
}

void Utils::SetCopyBuffer(const std::optional<std::string>& content) {
    // No value is written as empty text.
    Engine::Clipboard::SetText(content.value_or(""));
}

void Utils::TryFixTurkishCasingCultureInfo() {
    const std::locale current;
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(current);
    if (ctype.toupper(L'i') == L'I' && ctype.tolower(L'I') == L'i')
        return;
    std::locale fixed = std::locale::classic();
    try {
        fixed = std::locale("en_US.UTF-8");
    } catch (const std::runtime_error&) {
        // No en-US on this machine: the classic locale has the same casing.
    }
    // Affects locale objects made by default from now on; streams that already exist keep the
    // locale they have.
    std::locale::global(fixed);
}

void Utils::SetRandSeed(int seed) {
    // A negative seed wraps to unsigned: -1 becomes 4294967295. The functions below draw on the
    // same Engine::Random, so repeating a sequence needs the same order of calls.
    Engine::Random::InitState(static_cast<std::uint32_t>(seed));
}

int Utils::RandRange(int a, int b) {
    return Engine::Random::Range(a, b);
}

float Utils::RandRange(float a, float b) {
    // 24 random bits over [0, 1], both ends included.
    const float u = static_cast<float>(Engine::Random::NextUInt() >> 8) / 16777215.0f;
    // A float holds 24-bit integers exactly, so the largest draw makes u exactly 1. With a above b
    // the range simply runs downwards.
    return a + (b - a) * u;
}

Engine::quaternion Utils::RandQuaternion() {
    // Shoemake's uniform rotation from three uniform numbers.
    const double u1 = Engine::Random::value();
    // The draws are separate statements to fix their order; inside one argument list the order
    // would be open and a seed could give different rotations.
    const double u2 = Engine::Random::value() * 2.0 * std::numbers::pi;
    const double u3 = Engine::Random::value() * 2.0 * std::numbers::pi;
    // The squares of s1 and s2 add up to 1, so the result has unit length without normalising: u1
    // = 0.36 gives 0.8 and 0.6, and 0.64 + 0.36 = 1.
    const double s1 = std::sqrt(1.0 - u1), s2 = std::sqrt(u1);
    return Engine::quaternion(static_cast<float>(s1 * std::sin(u2)), static_cast<float>(s1 * std::cos(u2)),
                              static_cast<float>(s2 * std::sin(u3)), static_cast<float>(s2 * std::cos(u3)));
}

} // namespace Velmo::Core::Tools
