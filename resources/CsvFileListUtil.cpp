/*
 * Converts file lists between CSV text and shared row objects, for a plain list keyed by text and
 * a combined one keyed by int. Reading goes from a size-limited file read through the table loader
 * into a keyed map, and the vector forms are taken from that map, so both forms hold the same
 * rows. Writing builds the whole text in memory before a single atomic write. The templates in the
 * unnamed namespace do the work; the public methods pick the row type and header.
 */
#include "resources/CsvFileListUtil.h"

#include <cstdio>
#include <functional>

#include "platform/engine/Files.h"
#include "platform/engine/Tasks.h"
#include "resources/Csv/CsvLoader.h"

namespace Velmo::AssetBuilder {

// Folds in just the fields that operator== compares, so equal rows hash equally. Adding MD5, Size
// or Location here would give equal rows different hashes.
std::size_t CsvFileListInfo::GetHashCode() const {
    std::size_t h = std::hash<std::string>{}(ID);
    for (std::size_t v : {std::hash<std::string>{}(BundleName), std::hash<std::int32_t>{}(EncryptKeyType),
                          std::hash<std::uint32_t>{}(CRC32)})
        h = h * 31 + v;
    return h;
}

// The same folding, with PackID and Name as well. The std::size_t arithmetic wraps on overflow,
// which is well defined.
std::size_t CsvCombinedFileListInfo::GetHashCode() const {
    std::size_t h = std::hash<int>{}(ID);
    for (std::size_t v :
         {std::hash<std::int32_t>{}(PackID), std::hash<std::string>{}(Name), std::hash<std::string>{}(BundleName),
          std::hash<std::int32_t>{}(EncryptKeyType), std::hash<std::uint32_t>{}(CRC32)})
        h = h * 31 + v;
    return h;
}

namespace {

// Starts with the UTF-8 byte-order mark. The nine names, the nine types and the eight commas of
// the third line must match the order in which AppendRow and AppendValues write the cells.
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
    // The largest float prints 39 digits before the point, so sign, point, three decimals and
    // terminator bring it to 45 bytes, which fits. A Size of 1.5 is written as 1.500.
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

// Writes the three leading cells that differ from the plain list; the other six come from
// AppendValues, giving the nine of kCombinedHeader.
void AppendRow(std::string& out, const CsvCombinedFileListInfo& r) {
    out += std::to_string(r.ID);
    out += ',';
    out += std::to_string(r.PackID);
    out += ',';
    out += r.Name;
    AppendValues(out, r);
}

// Shared by the plain and combined lists: the table loader's rows in its order, a
// missing file as none, rows of a map in order, and a header with rows as text.
template <typename Key, typename Info>
Csv::CsvTable<Key, std::shared_ptr<Info>> ReadMap(std::string_view text) {
    auto table = Csv::CsvLoader<Key>::template Import<Info>(text, false);
    Csv::CsvTable<Key, std::shared_ptr<Info>> map;
    if (!table)
        return map;
    map.Reserve(table->Count());
    for (const auto& [id, row] : *table)
        map.TryAdd(id, row);
    return map;
}

// Keeps a missing file (nullopt) apart from a file without rows (an empty map). The error_code
// overload of exists returns false instead of throwing, so a path that cannot be checked also
// counts as missing.
template <typename Map, typename Read>
std::optional<Map> ReadMapAt(const std::filesystem::path& path, Read read) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    return read(Engine::Files::ReadGuarded(path, CsvFileListUtil::kMaxFileListBytes));
}

// Copies the shared pointers, not the rows, so a change made through the vector shows in the map
// too.
template <typename Key, typename Row>
std::vector<Row> RowsOf(const Csv::CsvTable<Key, Row>& map) {
    std::vector<Row> rows;
    for (const auto& [id, row] : map)
        rows.push_back(row);
    return rows;
}

// Null rows are skipped, and no rows at all still give the three header lines.
template <typename Rows>
std::string TextOf(std::string_view header, const Rows& rows) {
    std::string out(header);
    for (const auto& r : rows)
        if (r)
            AppendRow(out, *r);
    return out;
}

} // namespace

CsvFileListUtil::FileListMap CsvFileListUtil::LoadDicByContent(std::string_view text) {
    return ReadMap<std::string, CsvFileListInfo>(text);
}

std::optional<CsvFileListUtil::FileListMap> CsvFileListUtil::LoadDicAtPath(const std::filesystem::path& path) {
    return ReadMapAt<FileListMap>(path, [](const std::string& text) { return LoadDicByContent(text); });
}

std::vector<CsvFileListUtil::Row> CsvFileListUtil::LoadByContent(std::string_view text) {
    return RowsOf(LoadDicByContent(text));
}

// Has no existence test, unlike LoadDicAtPath, so a missing file ends as the read's error and not
// as an empty list.
std::vector<CsvFileListUtil::Row> CsvFileListUtil::LoadAtPath(const std::filesystem::path& path) {
    return LoadByContent(Engine::Files::ReadGuarded(path, kMaxFileListBytes));
}

std::string CsvFileListUtil::ToText(const std::vector<Row>& rows) {
    return TextOf(kHeader, rows);
}

std::string CsvFileListUtil::ToText(const FileListMap& map) {
    return TextOf(kHeader, RowsOf(map));
}

void CsvFileListUtil::Save(const std::vector<Row>& rows, const std::filesystem::path& path) {
    Engine::Files::WriteAtomic(path, ToText(rows));
}

void CsvFileListUtil::Save(const FileListMap& map, const std::filesystem::path& path) {
    Engine::Files::WriteAtomic(path, ToText(map));
}

// The closure owns its copies of text and path, so the caller may change or destroy the map as
// soon as this returns.
Engine::Task<> CsvFileListUtil::SaveAsync(const FileListMap& map, const std::filesystem::path& path) {
    return Engine::Tasks::Run([text = ToText(map), path] { Engine::Files::WriteAtomic(path, text); });
}

CsvFileListUtil::CombinedMap CsvFileListUtil::LoadCombinedDicByContent(std::string_view text) {
    return ReadMap<int, CsvCombinedFileListInfo>(text);
}

std::optional<CsvFileListUtil::CombinedMap> CsvFileListUtil::LoadCombinedDicAtPath(const std::filesystem::path& path) {
    return ReadMapAt<CombinedMap>(path, [](const std::string& text) { return LoadCombinedDicByContent(text); });
}

std::vector<CsvFileListUtil::CombinedRow> CsvFileListUtil::LoadCombinedByContent(std::string_view text) {
    return RowsOf(LoadCombinedDicByContent(text));
}

std::vector<CsvFileListUtil::CombinedRow> CsvFileListUtil::LoadCombinedAtPath(const std::filesystem::path& path) {
    return LoadCombinedByContent(Engine::Files::ReadGuarded(path, kMaxFileListBytes));
}

std::string CsvFileListUtil::CombinedToText(const std::vector<CombinedRow>& rows) {
    return TextOf(kCombinedHeader, rows);
}

void CsvFileListUtil::SaveCombined(const std::vector<CombinedRow>& rows, const std::filesystem::path& path) {
    Engine::Files::WriteAtomic(path, CombinedToText(rows));
}

// Skips null rows and keeps duplicate IDs, in row order.
std::vector<std::string> CsvFileListUtil::GetAllID(const std::vector<Row>& rows) {
    std::vector<std::string> ids;
    for (const Row& r : rows)
        if (r)
            ids.push_back(r->ID);
    return ids;
}

// Takes the table keys and does not touch the rows, so a null row still yields its ID.
std::vector<std::string> CsvFileListUtil::GetAllID(const FileListMap& map) {
    std::vector<std::string> ids;
    for (const auto& [id, r] : map)
        ids.push_back(id);
    return ids;
}

} // namespace Velmo::AssetBuilder
