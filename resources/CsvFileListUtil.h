#pragma once

// File lists: CSV tables with the three header records
//   ID,BundleName,MD5,Size,EncryptKeyType,CRC32,Location
//   string,string,string,float,int,uint,int
//   ,,,,,,
// and one record per row; read through the CSV table loader (the first row of an ID
// wins, columns by name in any order), written UTF-8 with a byte-order mark, every
// line ending in LF, Size with three decimals. A file list is outside input: a text
// that holds no table reads as an empty list. Combined pack lists have the columns
//   ID,PackID,Name,BundleName,MD5,Size,EncryptKeyType,CRC32,Location
//   int,int,string,string,string,float,int,uint,int
// and are keyed by their int ID.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Task.h"
#include "resources/Csv/CsvTable.h"
#include "resources/CsvCombinedFileListInfo.h"
#include "resources/CsvFileListInfo.h"

namespace Velmo::AssetBuilder {

class CsvFileListUtil {
public:
    using Row = std::shared_ptr<CsvFileListInfo>;
    using FileListMap = Csv::CsvTable<std::string, Row>;
    using CombinedRow = std::shared_ptr<CsvCombinedFileListInfo>;
    using CombinedMap = Csv::CsvTable<int, CombinedRow>;

    // Files larger than this are refused (a list of every container is far smaller).
    static constexpr std::size_t kMaxFileListBytes = 64u * 1024u * 1024u;

    // None when no file is at path; else LoadDicByContent of its text. An unreadable
    // file throws Engine::FileError.
    static std::optional<FileListMap> LoadDicAtPath(const std::filesystem::path& path);
    static FileListMap LoadDicByContent(std::string_view text);
    // The file must exist (Engine::FileError otherwise).
    static std::vector<Row> LoadAtPath(const std::filesystem::path& path);
    static std::vector<Row> LoadByContent(std::string_view text);

    // The file text of the rows in order.
    static std::string ToText(const std::vector<Row>& rows);
    static std::string ToText(const FileListMap& map);
    // Writes the text in one piece (atomically), replacing any file; failures throw.
    static void Save(const std::vector<Row>& rows, const std::filesystem::path& path);
    static void Save(const FileListMap& map, const std::filesystem::path& path);
    // The text is built now; the file is written on a worker. The task ends when it
    // is written, failing with the write's error.
    static Engine::Task<> SaveAsync(const FileListMap& map, const std::filesystem::path& path);

    // The same for combined lists.
    static std::optional<CombinedMap> LoadCombinedDicAtPath(const std::filesystem::path& path);
    static CombinedMap LoadCombinedDicByContent(std::string_view text);
    static std::vector<CombinedRow> LoadCombinedAtPath(const std::filesystem::path& path);
    static std::vector<CombinedRow> LoadCombinedByContent(std::string_view text);
    static std::string CombinedToText(const std::vector<CombinedRow>& rows);
    static void SaveCombined(const std::vector<CombinedRow>& rows, const std::filesystem::path& path);

    static std::vector<std::string> GetAllID(const std::vector<Row>& rows);
    static std::vector<std::string> GetAllID(const FileListMap& map);
};

} // namespace Velmo::AssetBuilder
