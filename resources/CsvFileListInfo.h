#pragma once

// One row of a file list: a file of a body of content with its stored name, MD5,
// size in KiB, cipher slot, container checksum and place (ABLocation). Keyed by ID,
// the file's logical name (a container's name, "Manifest", "PackManifest<n>").

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "resources/Csv/ICsvData.h"

namespace Velmo::AssetBuilder {

struct CsvFileListInfo : Csv::ICsvData<std::string> {
    std::string BundleName;
    std::string MD5;
    float Size = 0.0f;
    std::int32_t EncryptKeyType = 0;
    std::uint32_t CRC32 = 0;
    std::int32_t Location = 0;

    CsvFileListInfo() = default;
    CsvFileListInfo(std::string id, std::string bundleName, std::string md5, float size, std::int32_t encryptKeyType,
                    std::uint32_t crc32, std::int32_t location)
        : BundleName(std::move(bundleName)), MD5(std::move(md5)), Size(size), EncryptKeyType(encryptKeyType),
          CRC32(crc32), Location(location) {
        ID = std::move(id);
    }

    // Equal in ID, BundleName, EncryptKeyType and CRC32 (MD5, Size, Location and
    // Saved do not count).
    bool operator==(const CsvFileListInfo& o) const {
        return ID == o.ID && BundleName == o.BundleName && EncryptKeyType == o.EncryptKeyType && CRC32 == o.CRC32;
    }
    std::size_t GetHashCode() const;

    static constexpr auto Members() {
        return std::make_tuple(
            Engine::Member("ID", &CsvFileListInfo::ID), Engine::Member("BundleName", &CsvFileListInfo::BundleName),
            Engine::Member("MD5", &CsvFileListInfo::MD5), Engine::Member("Size", &CsvFileListInfo::Size),
            Engine::Member("EncryptKeyType", &CsvFileListInfo::EncryptKeyType),
            Engine::Member("CRC32", &CsvFileListInfo::CRC32), Engine::Member("Location", &CsvFileListInfo::Location),
            Engine::Member("Saved", &CsvFileListInfo::Saved));
    }
};

} // namespace Velmo::AssetBuilder
