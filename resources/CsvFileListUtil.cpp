#include "resources/CsvFileListUtil.h"

#include <cstdio>
#include <functional>

#include "platform/engine/Files.h"
#include "platform/engine/Tasks.h"
#include "resources/Csv/CsvLoader.h"

namespace Velmo::AssetBuilder {

std::size_t CsvFileListInfo::GetHashCode() const {
    std::size_t h = std::hash<std::string>{}(ID);
    for (std::size_t v : {std::hash<std::string>{}(BundleName), std::hash<std::int32_t>{}(EncryptKeyType),
                          std::hash<std::uint32_t>{}(CRC32)})
        h = h * 31 + v;
    return h;
}

std::size_t CsvCombinedFileListInfo::GetHashCode() const {
    std::size_t h = std::hash<int>{}(ID);
    for (std::size_t v :
         {std::hash<std::int32_t>{}(PackID), std::hash<std::string>{}(Name), std::hash<std::string>{}(BundleName),
          std::hash<std::int32_t>{}(EncryptKeyType), std::hash<std::uint32_t>{}(CRC32)})
        h = h * 31 + v;
    return h;
}

namespace {

constexpr std::string_view kCombinedHeader = "\xEF\xBB\xBF"
                                             "ID,PackID,Name,BundleName,MD5,Size,EncryptKeyType,CRC32,Location\n"
                                             "int,int,string,string,string,float,int,uint,int\n"
                                             ",,,,,,,,\n";

constexpr std::string_view kHeader = "\xEF\xBB\xBF"
                                     "ID,BundleName,MD5,Size,EncryptKeyType,CRC32,Location\n"
                                     "string,string,string,float,int,uint,int\n"
                                     ",,,,,,\n";

// The six values after the key columns, each after a ",", and the line end.
template <typename R>
void AppendValues(std::string& out, const R& r) {
    char size[64];
    std::snprintf(size, sizeof size, "%.3f", static_cast<double>(r.Size));
    out += ',';
    out += r.BundleName;
    out += ',';
    out += r.MD5;
    out += ',';
    out += size;
    out += ',';
    out += std::to_string(r.EncryptKeyType);
    out += ',';
    out += std::to_string(r.CRC32);
    out += ',';
    out += std::to_string(r.Location);
    out += '\n';
}

void AppendRow(std::string& out, const CsvFileListInfo& r) {
    out += r.ID;
    AppendValues(out, r);
}

void AppendRow(std::string& out, const CsvCombinedFileListInfo& r) {
    out += std::to_string(r.ID);
    out += ',';
    out += std::to_string(r.PackID);
    out += ',';
    out += r.Name;
    AppendValues(out, r);
}

} // namespace

CsvFileListUtil::FileListMap CsvFileListUtil::LoadDicByContent(std::string_view text) {
    auto table = Csv::CsvLoader<std::string>::Import<CsvFileListInfo>(text, false);
    if (!table)
        return {};
    FileListMap map;
    map.Reserve(table->Count());
    for (const auto& [id, row] : *table)
        map.TryAdd(id, row);
    return map;
}

std::optional<CsvFileListUtil::FileListMap> CsvFileListUtil::LoadDicAtPath(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    return LoadDicByContent(Engine::Files::ReadGuarded(path, kMaxFileListBytes));
}

std::vector<CsvFileListUtil::Row> CsvFileListUtil::LoadByContent(std::string_view text) {
    std::vector<Row> rows;
    for (const auto& [id, row] : LoadDicByContent(text))
        rows.push_back(row);
    return rows;
}

std::vector<CsvFileListUtil::Row> CsvFileListUtil::LoadAtPath(const std::filesystem::path& path) {
    return LoadByContent(Engine::Files::ReadGuarded(path, kMaxFileListBytes));
}

std::string CsvFileListUtil::ToText(const std::vector<Row>& rows) {
    std::string out(kHeader);
    for (const Row& r : rows)
        if (r)
            AppendRow(out, *r);
    return out;
}

std::string CsvFileListUtil::ToText(const FileListMap& map) {
    std::string out(kHeader);
    for (const auto& [id, r] : map)
        if (r)
            AppendRow(out, *r);
    return out;
}

void CsvFileListUtil::Save(const std::vector<Row>& rows, const std::filesystem::path& path) {
    Engine::Files::WriteAtomic(path, ToText(rows));
}

void CsvFileListUtil::Save(const FileListMap& map, const std::filesystem::path& path) {
    Engine::Files::WriteAtomic(path, ToText(map));
}

Engine::Task<> CsvFileListUtil::SaveAsync(const FileListMap& map, const std::filesystem::path& path) {
    return Engine::Tasks::Run([text = ToText(map), path] { Engine::Files::WriteAtomic(path, text); });
}

CsvFileListUtil::CombinedMap CsvFileListUtil::LoadCombinedDicByContent(std::string_view text) {
    auto table = Csv::CsvLoader<int>::Import<CsvCombinedFileListInfo>(text, false);
    if (!table)
        return {};
    CombinedMap map;
    map.Reserve(table->Count());
    for (const auto& [id, row] : *table)
        map.TryAdd(id, row);
    return map;
}

std::optional<CsvFileListUtil::CombinedMap> CsvFileListUtil::LoadCombinedDicAtPath(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    return LoadCombinedDicByContent(Engine::Files::ReadGuarded(path, kMaxFileListBytes));
}

std::vector<CsvFileListUtil::CombinedRow> CsvFileListUtil::LoadCombinedByContent(std::string_view text) {
    std::vector<CombinedRow> rows;
    for (const auto& [id, row] : LoadCombinedDicByContent(text))
        rows.push_back(row);
    return rows;
}

std::vector<CsvFileListUtil::CombinedRow> CsvFileListUtil::LoadCombinedAtPath(const std::filesystem::path& path) {
    return LoadCombinedByContent(Engine::Files::ReadGuarded(path, kMaxFileListBytes));
}

std::string CsvFileListUtil::CombinedToText(const std::vector<CombinedRow>& rows) {
    std::string out(kCombinedHeader);
    for (const CombinedRow& r : rows)
        if (r)
            AppendRow(out, *r);
    return out;
}

void CsvFileListUtil::SaveCombined(const std::vector<CombinedRow>& rows, const std::filesystem::path& path) {
    Engine::Files::WriteAtomic(path, CombinedToText(rows));
}

std::vector<std::string> CsvFileListUtil::GetAllID(const std::vector<Row>& rows) {
    std::vector<std::string> ids;
    for (const Row& r : rows)
        if (r)
            ids.push_back(r->ID);
    return ids;
}

std::vector<std::string> CsvFileListUtil::GetAllID(const FileListMap& map) {
    std::vector<std::string> ids;
    for (const auto& [id, r] : map)
        ids.push_back(id);
    return ids;
}

} // namespace Velmo::AssetBuilder
