/*
 * Moves bytes between a file and the caller's arrays, passing each block through the cipher with
 * the file position at which it starts. The shared state is position_: Read and Write advance it
 * by the bytes moved and Seek sets it, and it must keep matching the file's own position or the
 * cipher falls out of step. As with any std::fstream, switching between reading and writing needs
 * a Seek in between.
 */
#include "resources/AssetBundleStream.h"

#include <stdexcept>
#include <vector>

#include "resources/SecurityUtils.h"

namespace Velmo::Resources {

namespace {
void CheckRange(std::size_t size, int offset, int count) {
    // Subtracting offset from size cannot wrap, as adding offset and count could: with size 10 and
    // offset 8, a count of 2 passes and 3 throws.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) > size ||
        static_cast<std::size_t>(count) > size - static_cast<std::size_t>(offset))
        throw std::out_of_range("AssetBundleStream: offset and count lie outside the array");
}
} // namespace

AssetBundleStream::AssetBundleStream(const std::filesystem::path& path, Mode mode, std::string encryptKey)
    : encryptKey_(std::move(encryptKey)) {
    // Create empties an existing file and allows both directions; Open is for reading only.
    const auto flags = mode == Mode::Create ? std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc
                                            : std::ios::in | std::ios::binary;
    file_.open(path, flags);
    if (!file_)
        throw std::runtime_error("AssetBundleStream: cannot open " + path.string());
}

int AssetBundleStream::Read(std::span<std::uint8_t> array, int offset, int count) {
    CheckRange(array.size(), offset, count);
    file_.read(reinterpret_cast<char*>(array.data() + offset), count);
    const auto got = static_cast<int>(file_.gcount());
    // Reaching the end sets eofbit and failbit, which would make the next read fail; badbit is
    // kept. With 10 bytes left and a count of 16, got is 10 and only those 10 are deciphered.
    file_.clear(file_.rdstate() & ~std::ios::failbit & ~std::ios::eofbit);
    AssetBuilder::SecurityUtils::Decrypt(array.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(got)),
                                         encryptKey_, position_);
    position_ += static_cast<std::uint64_t>(got);
    return got;
}

void AssetBundleStream::Write(std::span<const std::uint8_t> array, int offset, int count) {
    CheckRange(array.size(), offset, count);
    // The cipher works in place, so it is given a copy; the same Decrypt call serves both
    // directions.
    std::vector<std::uint8_t> copy(array.begin() + offset, array.begin() + offset + count);
    AssetBuilder::SecurityUtils::Decrypt(copy, encryptKey_, position_);
    file_.write(reinterpret_cast<const char*>(copy.data()), count);
    if (!file_)
        throw std::runtime_error("AssetBundleStream: write failed");
    position_ += static_cast<std::uint64_t>(count);
}

void AssetBundleStream::Seek(std::uint64_t position) {
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(position));
    file_.seekp(static_cast<std::streamoff>(position));
    position_ = position;
}

} // namespace Velmo::Resources
