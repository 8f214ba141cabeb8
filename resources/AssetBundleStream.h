#pragma once

// A file stream that deciphers what it reads and enciphers what it writes with
// the container cipher, so an enciphered container file reads as a stream. Only
// the bytes moved are ciphered, each by its file position, so reads and writes of
// any size at any offset agree with a whole-file cipher; the caller's buffer of a
// write is left as it was.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace Velmo::Resources {

class AssetBundleStream {
public:
    enum class Mode { Open, Create };

    // Throws std::runtime_error naming the path when the file cannot be opened.
    AssetBundleStream(const std::filesystem::path& path, Mode mode, std::string encryptKey = {});

    // Reads up to count bytes into array[offset..], deciphered; the bytes read.
    // An offset or count outside the array is refused (std::out_of_range).
    int Read(std::span<std::uint8_t> array, int offset, int count);
    // Writes count bytes of array[offset..], enciphered.
    void Write(std::span<const std::uint8_t> array, int offset, int count);

    std::uint64_t Position() const { return position_; }
    void Seek(std::uint64_t position);
    void Flush() { file_.flush(); }

private:
    std::fstream file_;
    std::string encryptKey_;
    std::uint64_t position_ = 0;
};

} // namespace Velmo::Resources
