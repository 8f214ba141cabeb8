/*
 * Splits table text in two passes and does the quoting that lets written cells survive them.
 * CutRecords finds the line breaks that lie outside quotes, then CutCells takes one record and
 * cuts it at the separator, undoing the quotes. Both must agree on where a quoted cell opens and
 * closes, and both need the character that Separator chose from the whole text. AppendCell and
 * EndRecord build records in the opposite direction.
 */
#include "resources/Csv/detail/CsvText.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/engine/Utf8.h"

namespace Velmo::Csv::detail {

namespace {
// Bytes that end a run of ordinary record text.
struct Specials {
    std::array<bool, 256> comma{};
    std::array<bool, 256> semicolon{};
    Specials() {
        for (auto* t : {&comma, &semicolon}) {
            (*t)[static_cast<unsigned char>('"')] = true;
            (*t)[static_cast<unsigned char>('\r')] = true;
            (*t)[static_cast<unsigned char>('\n')] = true;
        }
        comma[static_cast<unsigned char>(',')] = true;
        semicolon[static_cast<unsigned char>(';')] = true;
    }
};
const Specials specials;

const char* FindByte(const char* from, const char* end, char c) {
    return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(end - from)));
}
} // namespace

// In "ID;Path" the units are I, D and ;, so ';' is chosen; text of two units or fewer gives ','.
char CsvText::Separator(std::string_view text) {
    // Three code units never take more than 12 bytes; a sequence cut at the end of the
    // prefix only changes units after them.
    const std::u16string units = Engine::Utf8::ToUtf16(text.substr(0, std::min<std::size_t>(text.size(), 16)));
    return units.size() > 2 && units[2] == u';' ? ';' : ',';
}

void CsvText::CutRecords(std::string_view text, char separator, std::vector<std::string_view>& records) {
    const auto& special = separator == ';' ? specials.semicolon : specials.comma;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    const char* start = begin;
    bool cellStart = true;
    while (p < end) {
        const char* run = p;
        while (p < end && !special[static_cast<unsigned char>(*p)])
            ++p;
        // Text before a quote makes that quote plain data, so in a"b nothing opens and a following
        // line break still ends the record.
        if (p != run)
            cellStart = false;
        if (p == end)
            break;
        const char c = *p;
        if (c == '"') {
            if (!cellStart) {
                ++p;
                continue;
            }
            // A quoted cell: skip to its closing quote; doubled quotes stay inside.
            ++p;
            for (;;) {
                const char* q = FindByte(p, end, '"');
                // Without a closing quote the rest of the text, line breaks included, belongs to
                // this record.
                if (!q) {
                    p = end;
                    break;
                }
                if (q + 1 < end && q[1] == '"') {
                    p = q + 2;
                    continue;
                }
                p = q + 1;
                break;
            }
            cellStart = false;
        } else if (c == separator) {
            cellStart = true;
            ++p;
        } else { // CR or LF
            // For CR LF the CR ends the record and moves start, so the LF finds p equal to start
            // and adds no empty record.
            if (p > start)
                records.emplace_back(start, static_cast<std::size_t>(p - start));
            ++p;
            start = p;
            cellStart = true;
        }
    }
    if (end > start)
        records.emplace_back(start, static_cast<std::size_t>(end - start));
}

void CsvText::CutCells(std::string_view record, char separator, std::vector<std::string_view>& cells,
                       std::string& scratch) {
    cells.clear();
    scratch.clear();
    // Unquoted text is never longer than the record, so views into scratch stay valid.
    scratch.reserve(record.size());
    const char* const end = record.data() + record.size();
    const char* p = record.data();
    if (p == end)
        return;
    for (;;) {
        if (p < end && *p == '"') {
            // Several quoted cells of a record share scratch, so the cell begins at this offset
            // and not at 0.
            const std::size_t first = scratch.size();
            ++p;
            bool closed = false;
            while (p < end) {
                const char* q = FindByte(p, end, '"');
                if (!q) {
                    scratch.append(p, end);
                    p = end;
                    break;
                }
                scratch.append(p, q);
                if (q + 1 < end && q[1] == '"') {
                    scratch.push_back('"');
                    p = q + 2;
                } else {
                    p = q + 1;
                    closed = true;
                    break;
                }
            }
            if (closed) {
                // Text after the closing quote is taken as it stands, later quotes included:
                // "a"b"c gives ab"c.
                const char* s = FindByte(p, end, separator);
                if (!s)
                    s = end;
                scratch.append(p, s);
                p = s;
            }
            cells.emplace_back(scratch.data() + first, scratch.size() - first);
        } else {
            const char* s = FindByte(p, end, separator);
            if (!s)
                s = end;
            cells.emplace_back(p, static_cast<std::size_t>(s - p));
            p = s;
        }
        if (p >= end)
            return;
        // Stopping at the end keeps a final separator from opening a cell: "a,b," gives a and b,
        // while "a,," gives a and one empty cell.
        ++p; // the separator
        if (p >= end)
            return;
    }
}

bool CsvText::NeedsQuotes(std::string_view cell, char separator) {
    for (char c : cell)
        if (c == separator || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

// With ',' as separator, a"b is written as "a""b" and a,b as "a,b"; CutCells turns both back into
// the original text.
void CsvText::AppendCell(std::string& out, std::string_view cell, char separator) {
    if (!NeedsQuotes(cell, separator)) {
        out += cell;
        return;
    }
    out.push_back('"');
    for (char c : cell) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

// recordStart must be the size of out before the record's first cell. A single empty cell adds
// nothing, so two quotes are written, which CutRecords keeps and CutCells reads as one empty cell.
void CsvText::EndRecord(std::string& out, std::size_t recordStart, std::string_view lineEnd) {
    if (out.size() == recordStart)
        out += "\"\"";
    out += lineEnd;
}

} // namespace Velmo::Csv::detail
