#pragma once

// One row of a combined pack list (every pack's files in one list): keyed by its row
// number ID, with the pack it belongs to and its ID (Name) inside that pack.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "resources/Csv/ICsvData.h"
#include "resources/CsvFileListInfo.h"

namespace Velmo::AssetBuilder {

struct CsvCombinedFileListInfo : Csv::ICsvData<int> {
    std::int32_t PackID = 0;
    std::string Name;
    std::string BundleName;
    std::string MD5;
    float Size = 0.0f;
    std::int32_t EncryptKeyType = 0;
    std::uint32_t CRC32 = 0;
    std::int32_t Location = 0;

    CsvCombinedFileListInfo() = default;
    // The pack row info as row id of pack packId (Saved is not taken).
    CsvCombinedFileListInfo(int id, std::int32_t packId, const CsvFileListInfo& info)
        : PackID(packId), Name(info.ID), BundleName(info.BundleName), MD5(info.MD5), Size(info.Size),
          EncryptKeyType(info.EncryptKeyType), CRC32(info.CRC32), Location(info.Location) {
        ID = id;
    }

    // The row as its pack's list holds it (ID = Name).
    std::shared_ptr<CsvFileListInfo> ToInfo() const {
        return std::make_shared<CsvFileListInfo>(Name, BundleName, MD5, Size, EncryptKeyType, CRC32, Location);
    }

    // Equal in ID, PackID, Name, BundleName, EncryptKeyType and CRC32.
    bool operator==(const CsvCombinedFileListInfo& o) const {
        return ID == o.ID && PackID == o.PackID && Name == o.Name && BundleName == o.BundleName &&
               EncryptKeyType == o.EncryptKeyType && CRC32 == o.CRC32;
    }
    std::size_t GetHashCode() const;

    static constexpr auto Members() {
        using S = CsvCombinedFileListInfo;
        return std::make_tuple(Engine::Member("ID", &S::ID), Engine::Member("PackID", &S::PackID),
                               Engine::Member("Name", &S::Name), Engine::Member("BundleName", &S::BundleName),
                               Engine::Member("MD5", &S::MD5), Engine::Member("Size", &S::Size),
                               Engine::Member("EncryptKeyType", &S::EncryptKeyType), Engine::Member("CRC32", &S::CRC32),
                               Engine::Member("Location", &S::Location), Engine::Member("Saved", &S::Saved));
    }
};

} // namespace Velmo::AssetBuilder
