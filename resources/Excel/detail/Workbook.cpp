#include "resources/Excel/detail/Workbook.h"

#include "resources/Excel/detail/ArchiveCheck.h"

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/engine/Utf8.h"
#include "resources/Csv/detail/CellParse.h"

namespace Velmo::Excel::detail {

namespace ss = orcus::spreadsheet;

struct Workbook::Impl {
    // The largest sheet the format allows.
    ss::document document{ss::range_size_t{1048576, 16384}};
    std::vector<std::string> names;
    std::vector<ixion::abs_range_t> ranges;
    // Inline-string cells per sheet, by (row, column) 0-based: liborcus 0.17 drops
    // them, so they are read from the sheet parts here (streaming writers emit them).
    std::vector<std::map<std::pair<int, int>, std::string>> inlineStrings;
};

namespace {

// The value of attribute `name` in the start tag `tag`, or none.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool starts =
            at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' || tag[at - 1] == '\r');
        std::size_t p = at + name.size();
        if (starts && p + 1 < tag.size() && tag[p] == '=' && (tag[p + 1] == '"' || tag[p + 1] == '\'')) {
            const char quote = tag[p + 1];
            const std::size_t end = tag.find(quote, p + 2);
            if (end == std::string_view::npos)
                return std::nullopt;
            return tag.substr(p + 2, end - p - 2);
        }
        at = p;
    }
    return std::nullopt;
}

// One code point as UTF-8 (through the engine's UTF-16 conversion); nothing for values
// past U+10FFFF.
void AppendCodePoint(std::string& out, unsigned long cp) {
    std::u16string units;
    if (cp < 0x10000) {
        units.push_back(static_cast<char16_t>(cp));
    } else if (cp < 0x110000) {
        cp -= 0x10000;
        units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        return;
    }
    out += Engine::Utf8::FromUtf16(units);
}

// XML character data with its entity and character references resolved.
void AppendText(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        const std::size_t semi = text.find(';', i);
        if (semi == std::string_view::npos || semi - i > 10) {
            out.push_back('&');
            continue;
        }
        const std::string_view ref = text.substr(i + 1, semi - i - 1);
        if (ref == "amp")
            out.push_back('&');
        else if (ref == "lt")
            out.push_back('<');
        else if (ref == "gt")
            out.push_back('>');
        else if (ref == "quot")
            out.push_back('"');
        else if (ref == "apos")
            out.push_back('\'');
        else if (ref.size() > 1 && ref[0] == '#')
            AppendCodePoint(out, ref[1] == 'x' ? std::strtoul(std::string(ref.substr(2)).c_str(), nullptr, 16)
                                               : std::strtoul(std::string(ref.substr(1)).c_str(), nullptr, 10));
        else {
            out.push_back('&');
            continue;
        }
        i = semi;
    }
}

// "AB12" as 0-based (row, column); none for anything else.
std::optional<std::pair<int, int>> CellRef(std::string_view ref) {
    std::size_t i = 0;
    long column = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && column <= 16384)
        column = column * 26 + (ref[i++] - 'A' + 1);
    long row = 0;
    const std::size_t digits = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && row <= 1048576)
        row = row * 10 + (ref[i++] - '0');
    if (digits == 0 || i == digits || i != ref.size() || column > 16384 || row < 1 || row > 1048576)
        return std::nullopt;
    return std::pair<int, int>{static_cast<int>(row - 1), static_cast<int>(column - 1)};
}

// The inline-string cells of one sheet part.
std::map<std::pair<int, int>, std::string> InlineStrings(std::string_view xml) {
    std::map<std::pair<int, int>, std::string> out;
    std::size_t at = 0;
    while ((at = xml.find("<c", at)) != std::string_view::npos) {
        const std::size_t tagEnd = xml.find('>', at);
        if (tagEnd == std::string_view::npos)
            break;
        const std::string_view tag = xml.substr(at, tagEnd - at);
        at = tagEnd;
        if (tag.size() > 2 && tag[2] != ' ' && tag[2] != '\t' && tag[2] != '\n' && tag[2] != '\r')
            continue; // <col>, <cols>, ...
        if (Attribute(tag, "t") != "inlineStr" || tag.back() == '/')
            continue;
        const auto ref = Attribute(tag, "r");
        const auto cell = ref ? CellRef(*ref) : std::nullopt;
        const std::size_t end = xml.find("</c>", tagEnd);
        if (!cell || end == std::string_view::npos)
            continue;
        const std::string_view body = xml.substr(tagEnd + 1, end - tagEnd - 1);
        std::string text;
        // Every text run <t>...</t> of the cell's <is> (rich text has several).
        for (std::size_t t = 0; (t = body.find("<t", t)) != std::string_view::npos;) {
            const std::size_t open = body.find('>', t);
            if (open == std::string_view::npos)
                break;
            const char next = body[t + 2];
            if (next != '>' && next != ' ') {
                t = open;
                continue;
            }
            if (body[open - 1] == '/') {
                t = open;
                continue;
            }
            const std::size_t close = body.find("</t>", open);
            if (close == std::string_view::npos)
                break;
            AppendText(text, body.substr(open + 1, close - open - 1));
            t = close;
        }
        out[*cell] = std::move(text);
        at = end;
    }
    return out;
}

// The sheet parts of the workbook in sheet order ("xl/worksheets/sheet1.xml"), through
// xl/workbook.xml and its relationships; empty names where they cannot be found.
std::vector<std::string> SheetParts(const orcus::zip_archive& zip) {
    std::vector<unsigned char> buf;
    std::vector<std::string> parts;
    if (!zip.read_file_entry("xl/workbook.xml", buf))
        return parts;
    const std::string workbook(buf.begin(), buf.end());
    std::map<std::string, std::string, std::less<>> targets;
    if (zip.read_file_entry("xl/_rels/workbook.xml.rels", buf)) {
        const std::string rels(buf.begin(), buf.end());
        for (std::size_t at = 0; (at = rels.find("<Relationship", at)) != std::string::npos;) {
            const std::size_t end = rels.find('>', at);
            if (end == std::string::npos)
                break;
            const std::string_view tag(rels.data() + at, end - at);
            const auto id = Attribute(tag, "Id");
            const auto target = Attribute(tag, "Target");
            if (id && target) {
                std::string path(*target);
                path = path.starts_with('/') ? path.substr(1) : "xl/" + path;
                targets.emplace(std::string(*id), std::move(path));
            }
            at = end;
        }
    }
    for (std::size_t at = 0; (at = workbook.find("<sheet", at)) != std::string::npos;) {
        const std::size_t end = workbook.find('>', at);
        if (end == std::string::npos)
            break;
        const std::string_view tag(workbook.data() + at, end - at);
        at = end;
        if (tag.size() > 6 && tag[6] != ' ')
            continue; // <sheets>
        const auto id = Attribute(tag, "r:id");
        const auto it = id ? targets.find(*id) : targets.end();
        parts.push_back(it == targets.end() ? std::string() : it->second);
    }
    return parts;
}

// Inline strings of every sheet, read from the archive; a part that cannot be read
// contributes none (the reader already accepted the workbook).
std::vector<std::map<std::pair<int, int>, std::string>> ReadInlineStrings(std::string_view bytes, std::size_t sheets) {
    std::vector<std::map<std::pair<int, int>, std::string>> out(sheets);
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        orcus::zip_archive zip(&stream);
        zip.load();
        const auto parts = SheetParts(zip);
        std::vector<unsigned char> buf;
        for (std::size_t i = 0; i < std::min(parts.size(), sheets); ++i)
            if (!parts[i].empty() && zip.read_file_entry(parts[i], buf))
                out[i] = InlineStrings(std::string_view(reinterpret_cast<const char*>(buf.data()), buf.size()));
    } catch (const std::exception&) {
    }
    return out;
}

} // namespace

Workbook::Workbook(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Workbook::~Workbook() = default;

std::shared_ptr<const Workbook> Workbook::Open(std::string_view bytes) {
    CheckArchive(bytes);
    auto impl = std::make_unique<Impl>();
    try {
        ss::import_factory factory(impl->document);
        orcus::orcus_xlsx reader(&factory);
        reader.read_stream(bytes);
    } catch (const std::exception& e) {
        throw WorkbookError(e.what());
    } catch (...) {
        throw WorkbookError("the reader failed without a message");
    }
    const auto count = impl->document.get_sheet_count();
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = static_cast<ss::sheet_t>(i);
        impl->names.emplace_back(impl->document.get_sheet_name(index));
        const ss::sheet* sheet = impl->document.get_sheet(index);
        impl->ranges.push_back(sheet ? sheet->get_data_range() : ixion::abs_range_t(ixion::abs_range_t::invalid));
    }
    impl->inlineStrings = ReadInlineStrings(bytes, count);
    for (std::size_t i = 0; i < count; ++i) {
        auto& range = impl->ranges[i];
        for (const auto& [cell, text] : impl->inlineStrings[i]) {
            if (!range.valid()) {
                range = ixion::abs_range_t(static_cast<ixion::sheet_t>(i), cell.first, cell.second, 1, 1);
                continue;
            }
            range.last.row = std::max(range.last.row, cell.first);
            range.last.column = std::max(range.last.column, cell.second);
        }
    }
    return std::shared_ptr<const Workbook>(new Workbook(std::move(impl)));
}

int Workbook::SheetCount() const {
    return static_cast<int>(impl_->names.size());
}

std::string Workbook::SheetName(int sheet) const {
    return impl_->names.at(static_cast<std::size_t>(sheet));
}

int Workbook::FindSheet(std::string_view name) const {
    for (std::size_t i = 0; i < impl_->names.size(); ++i)
        if (impl_->names[i] == name)
            return static_cast<int>(i);
    return -1;
}

int Workbook::RowCount(int sheet) const {
    const auto& r = impl_->ranges.at(static_cast<std::size_t>(sheet));
    return r.valid() ? r.last.row + 1 : 0;
}

int Workbook::ColumnCount(int sheet) const {
    const auto& r = impl_->ranges.at(static_cast<std::size_t>(sheet));
    return r.valid() ? r.last.column + 1 : 0;
}

std::optional<std::string> Workbook::CellText(int sheet, int row, int column) const {
    if (sheet < 0 || sheet >= SheetCount() || row < 1 || column < 1 || row > RowCount(sheet) ||
        column > ColumnCount(sheet))
        return std::nullopt;
    const auto& inlined = impl_->inlineStrings[static_cast<std::size_t>(sheet)];
    if (const auto it = inlined.find({row - 1, column - 1}); it != inlined.end())
        return it->second;
    const ixion::model_context& cells = impl_->document.get_model_context();
    const ixion::abs_address_t at(sheet, row - 1, column - 1);
    std::string text;
    try {
        switch (cells.get_celltype(at)) {
        case ixion::celltype_t::string:
            return std::string(cells.get_string_value(at));
        case ixion::celltype_t::numeric:
            Csv::detail::AppendNumber(text, cells.get_numeric_value(at));
            return text;
        case ixion::celltype_t::boolean:
            return std::string(cells.get_boolean_value(at) ? "True" : "False");
        case ixion::celltype_t::formula: {
            // The result stored with the workbook; throws instead of waiting when none is.
            const ixion::formula_cell* formula = cells.get_formula_cell(at);
            if (!formula)
                return std::nullopt;
            const ixion::formula_result result =
                formula->get_result_cache(ixion::formula_result_wait_policy_t::throw_exception);
            if (result.get_type() == ixion::formula_result::result_type::value) {
                Csv::detail::AppendNumber(text, result.get_value());
                return text;
            }
            if (result.get_type() == ixion::formula_result::result_type::string)
                return result.get_string();
            return std::nullopt;
        }
        default:
            return std::nullopt;
        }
    } catch (const std::exception&) {
        // A formula without a stored result.
        return std::nullopt;
    }
}

} // namespace Velmo::Excel::detail
