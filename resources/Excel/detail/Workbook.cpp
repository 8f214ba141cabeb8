/*
 * Turns the bytes of a workbook archive into a read-only lookup of cell texts. Open checks the
 * archive, follows relationships from the package root to the workbook part and from there to the
 * shared strings and sheets, and reads the shared strings first because cells refer to them by
 * index. A forward-only XML cursor drives the parsing: helpers called just after an element's
 * start consume it through its end, which keeps their callers' nesting right. The finished
 * Workbook holds one pool of texts and, per sheet, a map from position to pool index, which the
 * query methods consult.
 */
#include "resources/Excel/detail/Workbook.h"

#include "resources/Excel/detail/ArchiveCheck.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Utf8.h"
#include "resources/Csv/detail/CellParse.h"

// The cells are read here rather than by liborcus's spreadsheet import: fuzzing showed
// that import crashing or asking for hundreds of gigabytes on well-formed parts (column
// records without bounds, array formulas over the whole sheet, character references
// past U+10FFFF). Only what a table needs is read: sheet names and parts, shared
// strings, and each cell's stored value. liborcus still unpacks the archive.

namespace Velmo::Excel::detail {

namespace {

// Valid 0-based indices lie below these limits, so ReadSheet also uses the limits themselves as
// the position of a cell to be dropped.
constexpr int MAX_ROWS = 1048576;
constexpr int MAX_COLUMNS = 16384;

// Columns stay below 16384 and so fit in the low 16 bits without touching the row: row 2, column 3
// gives 2 * 65536 + 3 = 131075. Both arguments must be non-negative and within the sheet's limits.
std::uint64_t CellKey(int row, int column) {
    return static_cast<std::uint64_t>(row) << 16 | static_cast<std::uint64_t>(column);
}

struct Sheet {
    std::string name;
    // The used range is counted from the sheet's first row and column, not from the first filled
    // cell: a sheet holding only C5 has 5 rows and 3 columns.
    int rows = 0;
    int columns = 0;
    // Cell text by CellKey (0-based row and column), as an index into the workbook's
    // texts (a shared string is held once however many cells show it); a cell in the
    // used range without text (a formula without a stored result) has no entry.
    std::unordered_map<std::uint64_t, std::size_t> cells;
};

} // namespace

// Cells store positions in `texts`, so entries may be appended but not removed or reordered once a
// sheet has been read.
struct Workbook::Impl {
    std::vector<Sheet> sheets;
    // The shared strings, then the other cells' texts.
    std::vector<std::string> texts;
};

namespace {

// One code point as UTF-8 (through the engine's UTF-16 conversion); nothing for values
// past U+10FFFF.
void AppendCodePoint(std::string& out, unsigned long cp) {
    std::u16string units;
    if (cp < 0x10000) {
        units.push_back(static_cast<char16_t>(cp));
    } else if (cp < 0x110000) {
        // Split into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give 0xD83D and
        // lower ten bits 0xDE00.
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
        // An ampersand with no semicolon within the next 16 characters is copied as it stands.
        if (semi == std::string_view::npos || semi - i > 16) {
            out.push_back('&');
            continue;
        }
        // The part between '&' and ';'. For "&#x41;" this is "#x41", whose digits "41" are read in
        // base 16 as 65, an 'A'. strtoul needs a terminated string, hence the temporary copies
        // below.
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
            // An unknown reference is kept literally: `i` has not moved, so the characters after
            // the ampersand are copied by the following rounds.
            out.push_back('&');
            continue;
        }
        // The loop's increment then steps past the semicolon.
        i = semi;
    }
}

// Namespaces are not compared, only dropped: the attribute "r:id" is found as "id" whatever prefix
// the file binds.
std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// A forward reader over a part the archive check accepted as well-formed; on anything
// else it stops (Done) without reading past the text.
class XmlCursor {
public:
    // A self-closed element gives a Start and then an End, so depth counters need no special case
    // for it. Comments and processing instructions give no event. Once Done is returned, every
    // further call returns it again.
    enum class Kind { Start, End, Text, Done };

    // Only a view is kept, so the part's text must outlive the cursor and the names taken from it.
    explicit XmlCursor(std::string_view x) : x_(x) {
        if (x_.starts_with("\xEF\xBB\xBF"))
            at_ = 3;
    }

    Kind Next() {
        // The End owed after a self-closed tag. `name_` still holds that element's name, so Name()
        // is right for this event too.
        if (pendingEnd_) {
            pendingEnd_ = false;
            return Kind::End;
        }
        // Reset for each new event, since it decides whether AppendTo decodes the characters.
        cdata_ = false;
        while (at_ < x_.size()) {
            if (x_[at_] != '<') {
                // Without another '<', find returns npos and the minimum turns that into the end
                // of the text.
                const std::size_t end = std::min(x_.find('<', at_), x_.size());
                raw_ = x_.substr(at_, end - at_);
                at_ = end;
                return Kind::Text;
            }
            const std::string_view rest = x_.substr(at_);
            if (rest.starts_with("<?") || rest.starts_with("<!--")) {
                const std::size_t end = x_.find(rest[1] == '?' ? "?>" : "-->", at_ + 2);
                if (end == std::string_view::npos)
                    return Done();
                at_ = end + (rest[1] == '?' ? 2 : 3);
                continue;
            }
            if (rest.starts_with("<![CDATA[")) {
                const std::size_t end = x_.find("]]>", at_ + 9);
                if (end == std::string_view::npos)
                    return Done();
                raw_ = x_.substr(at_ + 9, end - at_ - 9);
                cdata_ = true;
                at_ = end + 3;
                return Kind::Text;
            }
            if (rest.starts_with("<!"))
                return Done();
            const bool end = rest.starts_with("</");
            const std::size_t nameStart = at_ + (end ? 2 : 1);
            std::size_t p = nameStart;
            while (p < x_.size() && x_[p] != '>' && x_[p] != '/' && x_[p] != ' ' && x_[p] != '\t' && x_[p] != '\n' &&
                   x_[p] != '\r')
                ++p;
            name_ = LocalName(x_.substr(nameStart, p - nameStart));
            // The tag ends at the first '>' outside a quoted attribute value.
            char quote = 0;
            while (p < x_.size() && (quote || x_[p] != '>')) {
                if (quote && x_[p] == quote)
                    quote = 0;
                else if (!quote && (x_[p] == '"' || x_[p] == '\''))
                    quote = x_[p];
                ++p;
            }
            if (p >= x_.size())
                return Done();
            attributes_ = x_.substr(nameStart + name_.size(), p - nameStart - name_.size());
            at_ = p + 1;
            if (end)
                return Kind::End;
            // Attribute values are quoted, so a slash in last place can only be the one that
            // closes the tag; in "<a b='x/'>" the last character is the quote.
            pendingEnd_ = !attributes_.empty() && attributes_.back() == '/';
            return Kind::Start;
        }
        return Done();
    }

    // The element's local name (after any prefix), for Start and End.
    std::string_view Name() const { return name_; }

    // The decoded value of the start tag's attribute of that local name.
    std::optional<std::string> Attribute(std::string_view local) const {
        // Every call scans the tag from its beginning and returns the first match. The attributes
        // are replaced when Next reads another tag, so callers must ask for them before moving on.
        std::size_t p = 0;
        const std::string_view a = attributes_;
        for (;;) {
            while (p < a.size() && (a[p] == ' ' || a[p] == '\t' || a[p] == '\n' || a[p] == '\r'))
                ++p;
            const std::size_t nameStart = p;
            while (p < a.size() && a[p] != '=' && a[p] != ' ' && a[p] != '\t' && a[p] != '\n' && a[p] != '\r' &&
                   a[p] != '/')
                ++p;
            // An empty name means the end of the tag or its closing slash: the attribute is not
            // there.
            if (p == nameStart)
                return std::nullopt;
            const std::string_view name = a.substr(nameStart, p - nameStart);
            // Moves over the '=' and any space around it to the opening quote.
            while (p < a.size() && a[p] != '"' && a[p] != '\'')
                ++p;
            if (p >= a.size())
                return std::nullopt;
            const char quote = a[p++];
            const std::size_t end = a.find(quote, p);
            if (end == std::string_view::npos)
                return std::nullopt;
            if (LocalName(name) == local) {
                std::string value;
                AppendText(value, a.substr(p, end - p));
                return value;
            }
            p = end + 1;
        }
    }

    // A Text event's characters, decoded.
    void AppendTo(std::string& out) const {
        // References are not resolved inside CDATA: "&amp;" there stays five characters.
        if (cdata_)
            out += raw_;
        else
            AppendText(out, raw_);
    }

private:
    Kind Done() {
        // Parking the position at the end makes every later Next stop as well.
        at_ = x_.size();
        return Kind::Done;
    }

    std::string_view x_;
    std::size_t at_ = 0;
    std::string_view name_;
    std::string_view attributes_;
    // Undecoded characters of the last Text event; AppendTo resolves them on demand.
    std::string_view raw_;
    bool cdata_ = false;
    bool pendingEnd_ = false;
};

// Skips the rest of the element whose Start was just read.
void SkipElement(XmlCursor& xml) {
    // Returns once the matching End has been consumed, so a caller must not count that element in
    // its own depth. The check for Done keeps a truncated text from looping forever.
    for (int depth = 1; depth > 0;) {
        const auto kind = xml.Next();
        if (kind == XmlCursor::Kind::Done)
            return;
        depth += kind == XmlCursor::Kind::Start ? 1 : kind == XmlCursor::Kind::End ? -1 : 0;
    }
}

// The text runs of a string item (<si> or <is>) whose Start was just read: its <t>
// and the <t> of its rich-text runs; phonetic runs (<rPh>) are not part of the value.
std::string StringItem(XmlCursor& xml) {
    // Runs are joined without a separator: "<si><r><t>ab</t></r><r><t>cd</t></r></si>" gives
    // "abcd". White space between the elements is dropped because `inText` is set only inside a
    // <t>.
    std::string text;
    int depth = 1;
    bool inText = false;
    while (depth > 0) {
        switch (xml.Next()) {
        case XmlCursor::Kind::Done:
            return text;
        case XmlCursor::Kind::Start:
            if (xml.Name() == "rPh") {
                // SkipElement also consumes the End of <rPh>, so `depth` must not be raised for
                // it.
                SkipElement(xml);
                break;
            }
            ++depth;
            inText = xml.Name() == "t";
            break;
        case XmlCursor::Kind::End:
            --depth;
            inText = false;
            break;
        case XmlCursor::Kind::Text:
            if (inText)
                xml.AppendTo(text);
            break;
        }
    }
    return text;
}

class Archive {
public:
    explicit Archive(std::string_view bytes)
        : stream_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), zip_(&stream_) {
        zip_.load();
    }

    // The part's text, checked well-formed; none when the archive has no such entry.
    std::optional<std::string> Part(const std::string& name) {
        std::vector<unsigned char> buf;
        // A missing entry and an unreadable one differ: the first gives no value, which callers
        // may tolerate, the second throws with the part's name.
        try {
            if (!zip_.read_file_entry(name, buf))
                return std::nullopt;
        } catch (const std::exception& e) {
            throw WorkbookError("the part " + name + " cannot be read (" + e.what() + ")");
        }
        std::string text(buf.begin(), buf.end());
        // liborcus hands entries back with a terminating NUL.
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        std::size_t at = 0;
        // CheckArchive scans only entries ending in .xml or .rels, while a relationship may point
        // to an entry of any name. Scanning again here covers whatever is about to be parsed.
        const std::string_view problem = XmlProblem(text, at);
        if (!problem.empty())
            throw WorkbookError("the part " + name + " is not well-formed XML (" + std::string(problem) + " at byte " +
                                std::to_string(at) + ")");
        return text;
    }

private:
    // Must stay declared before `zip_`, which is constructed with its address: members are
    // initialised in this order and destroyed in reverse.
    orcus::zip_archive_stream_blob stream_;
    orcus::zip_archive zip_;
};

// `target` of a relationship of a part in folder `base` ("xl/"), as an archive name.
std::string ResolveTarget(std::string_view base, std::string_view target) {
    // A leading slash means the archive's root and leaves `base` out. With base "xl/",
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and both "/xl/a.xml" and
    // "../xl/a.xml" become "xl/a.xml".
    std::string path =
        target.starts_with('/') ? std::string(target.substr(1)) : std::string(base) + std::string(target);
    std::vector<std::string> segments;
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        const std::string segment = path.substr(at, slash - at);
        if (segment == "..") {
            // A ".." above the root is ignored.
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        at = slash + 1;
    }
    std::string out;
    for (const auto& s : segments)
        out += (out.empty() ? "" : "/") + s;
    return out;
}

// `target` is already an archive name, ready for Archive::Part; `type` is the full type URI as
// written in the file.
struct Relationship {
    std::string id;
    std::string type;
    std::string target;
};

// The relationships of part `part` ("xl/workbook.xml"), targets resolved.
std::vector<Relationship> Relationships(Archive& zip, const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string base = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    std::vector<Relationship> out;
    // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels"; the empty part name
    // gives "_rels/.rels", those of the package itself. A missing file yields an empty list, and
    // Open then falls back to the usual part names.
    const auto rels = zip.Part(base + "_rels/" + part.substr(base.size()) + ".rels");
    if (!rels)
        return out;
    XmlCursor xml(*rels);
    for (auto kind = xml.Next(); kind != XmlCursor::Kind::Done; kind = xml.Next()) {
        if (kind != XmlCursor::Kind::Start || xml.Name() != "Relationship")
            continue;
        const auto target = xml.Attribute("Target");
        // External targets lie outside the archive. An absent TargetMode compares unequal to the
        // string and so counts as internal.
        if (target && xml.Attribute("TargetMode") != "External")
            out.push_back(
                {xml.Attribute("Id").value_or(""), xml.Attribute("Type").value_or(""), ResolveTarget(base, *target)});
    }
    return out;
}

std::optional<std::string> TargetOfType(const std::vector<Relationship>& rels, std::string_view type) {
    // The first match wins. Only the end of the type is compared, because the URI's beginning
    // differs between the variants of the format.
    for (const auto& r : rels)
        if (r.type.ends_with(type))
            return r.target;
    return std::nullopt;
}

std::vector<std::string> SharedStrings(Archive& zip, const std::string& part) {
    std::vector<std::string> out;
    const auto text = zip.Part(part);
    if (!text)
        return out;
    XmlCursor xml(*text);
    // An item's place in the list is its index, so an empty <si/> must still add an empty string;
    // skipping it would shift every later one.
    for (auto kind = xml.Next(); kind != XmlCursor::Kind::Done; kind = xml.Next())
        if (kind == XmlCursor::Kind::Start && xml.Name() == "si")
            out.push_back(StringItem(xml));
    return out;
}

// "AB12" as 0-based (row, column); none for anything else.
std::optional<std::pair<int, int>> CellRef(std::string_view ref) {
    std::size_t i = 0;
    long column = 0;
    // Letters count in base 26 with A as 1: "AB" is 1 * 26 + 2 = 28, so 0-based column 27. Both
    // loops stop once the limit is passed, which keeps long input from overflowing.
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && column <= MAX_COLUMNS)
        column = column * 26 + (ref[i++] - 'A' + 1);
    long row = 0;
    const std::size_t digits = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && row <= MAX_ROWS)
        row = row * 10 + (ref[i++] - '0');
    // Refuses a reference without letters, without digits or with anything left over, such as "A",
    // "12" or "$A$1".
    if (digits == 0 || i == digits || i != ref.size() || column > MAX_COLUMNS || row < 1 || row > MAX_ROWS)
        return std::nullopt;
    return std::pair<int, int>{static_cast<int>(row - 1), static_cast<int>(column - 1)};
}

// Takes an optional so that a missing attribute can be passed straight in. The whole text must be
// a number in range: "12 " and "+12" give none.
std::optional<long> Integer(const std::optional<std::string>& text) {
    long value = 0;
    if (!text || text->empty())
        return std::nullopt;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return value;
}

// One <c> whose Start was just read: its stored value as text, whether it is in the
// used range (it holds a value or a formula), and its text if it has one.
struct CellValue {
    // Kept apart from the text because a formula without a stored result has none, yet still
    // widens the used range.
    bool present = false;
    std::optional<std::string> text;
    // Set instead of `text`, never along with it, so ReadSheet can point at the shared entry
    // without copying the string.
    std::optional<std::size_t> sharedIndex;
};

CellValue ReadCell(XmlCursor& xml, std::size_t sharedCount) {
    // Read before the first Next, which would replace the attributes. A cell without a type is a
    // number.
    const std::string type = xml.Attribute("t").value_or("n");
    std::string value;
    bool hasValue = false;
    bool hasFormula = false;
    std::optional<std::string> inlineText;
    // Each child is consumed whole by the branches below, so the only End seen here is the cell's
    // own.
    for (int depth = 1; depth > 0;) {
        const auto kind = xml.Next();
        if (kind == XmlCursor::Kind::Done)
            break;
        if (kind == XmlCursor::Kind::End) {
            --depth;
            continue;
        }
        if (kind != XmlCursor::Kind::Start)
            continue;
        if (xml.Name() == "v" && depth == 1) {
            hasValue = true;
            for (int inner = 1; inner > 0;) {
                const auto k = xml.Next();
                if (k == XmlCursor::Kind::Done)
                    break;
                inner += k == XmlCursor::Kind::Start ? 1 : k == XmlCursor::Kind::End ? -1 : 0;
                if (k == XmlCursor::Kind::Text)
                    xml.AppendTo(value);
            }
            continue;
        }
        // No `continue` here: SkipElement below passes over the formula's text, and only the flag
        // remains.
        if (xml.Name() == "f" && depth == 1)
            hasFormula = true;
        if (xml.Name() == "is" && depth == 1) {
            inlineText = StringItem(xml);
            continue;
        }
        SkipElement(xml);
    }
    CellValue cell;
    if (type == "inlineStr") {
        cell.present = inlineText.has_value() || hasFormula;
        cell.text = inlineText;
        return cell;
    }
    cell.present = (hasValue && !value.empty()) || hasFormula;
    // An error cell counts towards the used range but has no text.
    if (!hasValue || value.empty() || type == "e")
        return cell;
    if (type == "s") {
        const auto index = Integer(value);
        // The bound is the number of shared strings, not the size of the pool, which also holds
        // other cells' texts. A bad index leaves the cell out unless it has a formula.
        if (index && *index >= 0 && static_cast<std::size_t>(*index) < sharedCount)
            cell.sharedIndex = static_cast<std::size_t>(*index);
        else
            cell.present = hasFormula;
        return cell;
    }
    if (type == "str") {
        cell.text = value;
        return cell;
    }
    double number = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars also accepts "inf" and "nan", so finiteness is tested separately; trailing
    // characters make the value invalid too.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) {
        cell.present = hasFormula;
        return cell;
    }
    // The boolean result of a formula does not take this branch and is written as a number.
    if (type == "b" && !hasFormula) {
        cell.text = number != 0 ? "True" : "False";
        return cell;
    }
    std::string text;
    // Written from the parsed number rather than copied, so "1E2" and "100" give the same text.
    Csv::detail::AppendNumber(text, number);
    cell.text = std::move(text);
    return cell;
}

void ReadSheet(Sheet& sheet, const std::string& text, std::vector<std::string>& texts, std::size_t sharedCount) {
    XmlCursor xml(text);
    bool inData = false;
    // Position of the last row and cell read; -1 means none yet, so that counting on from it gives
    // 0.
    int row = -1;
    int column = -1;
    for (auto kind = xml.Next(); kind != XmlCursor::Kind::Done; kind = xml.Next()) {
        if (kind == XmlCursor::Kind::End && xml.Name() == "sheetData")
            inData = false;
        if (kind != XmlCursor::Kind::Start)
            continue;
        if (xml.Name() == "sheetData") {
            inData = true;
            continue;
        }
        if (!inData)
            continue;
        if (xml.Name() == "row") {
            const auto r = Integer(xml.Attribute("r"));
            // The file counts rows from 1, so r="3" gives 2; a row without a number follows the
            // previous one. Clamping before the cast keeps a huge number out of int, and both
            // clamp ends are positions whose cells are dropped.
            row = r ? static_cast<int>(std::clamp<long>(*r - 1, -1, MAX_ROWS)) : std::min(row + 1, MAX_ROWS);
            column = -1;
            continue;
        }
        if (xml.Name() != "c") {
            SkipElement(xml);
            continue;
        }
        const auto ref = xml.Attribute("r");
        if (ref) {
            const auto at = CellRef(*ref);
            // A cell's own reference overrides the counted row. An invalid one sets both limits,
            // which drops this cell and those without a reference after it in the row.
            row = at ? at->first : MAX_ROWS;
            column = at ? at->second : MAX_COLUMNS;
        } else {
            column = std::min(column + 1, MAX_COLUMNS);
        }
        // Called even when the position is out of bounds, since it also moves the cursor past the
        // cell.
        CellValue cell = ReadCell(xml, sharedCount);
        // Cells outside the sheet's bounds are not read.
        if (!cell.present || row < 0 || row >= MAX_ROWS || column < 0 || column >= MAX_COLUMNS)
            continue;
        // Widened before the text is looked at, so a formula without a result still counts.
        sheet.rows = std::max(sheet.rows, row + 1);
        sheet.columns = std::max(sheet.columns, column + 1);
        if (cell.sharedIndex) {
            // When two cells with text name the same position, the later one replaces the earlier.
            sheet.cells[CellKey(row, column)] = *cell.sharedIndex;
        } else if (cell.text) {
            texts.push_back(std::move(*cell.text));
            sheet.cells[CellKey(row, column)] = texts.size() - 1;
        }
    }
}

} // namespace

Workbook::Workbook(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
Workbook::~Workbook() = default;

std::shared_ptr<const Workbook> Workbook::Open(std::string_view bytes) {
    // Must run before Archive is constructed, since loading trusts the header sizes this call
    // verifies.
    CheckArchive(bytes);
    auto impl = std::make_unique<Impl>();
    try {
        Archive zip(bytes);
        const std::string book = TargetOfType(Relationships(zip, ""), "/officeDocument").value_or("xl/workbook.xml");
        const auto workbook = zip.Part(book);
        if (!workbook)
            throw WorkbookError("the archive has no workbook part " + book);
        const auto rels = Relationships(zip, book);
        const std::string sharedPart = TargetOfType(rels, "/sharedStrings").value_or("xl/sharedStrings.xml");
        impl->texts = SharedStrings(zip, sharedPart);
        // Taken before any sheet adds its own texts. With 3 shared strings the first other text
        // gets index 3, yet a shared-string cell claiming index 3 is refused.
        const std::size_t sharedCount = impl->texts.size();
        std::unordered_map<std::string, std::string> targets;
        // For a repeated id, emplace keeps the first target.
        for (const auto& r : rels)
            targets.emplace(r.id, r.target);
        std::unordered_set<std::string> read;
        XmlCursor xml(*workbook);
        for (auto kind = xml.Next(); kind != XmlCursor::Kind::Done; kind = xml.Next()) {
            if (kind != XmlCursor::Kind::Start || xml.Name() != "sheet")
                continue;
            // Added before its part is looked up, so sheet indices follow the workbook's list even
            // when a sheet turns out empty. The reference is valid only until the next
            // emplace_back.
            Sheet& sheet = impl->sheets.emplace_back();
            sheet.name = xml.Attribute("name").value_or("");
            const auto it = targets.find(xml.Attribute("id").value_or(""));
            // A sheet whose part is missing, is the workbook or shared-strings part, or is
            // another sheet's part (read once: a crafted list could name one part endlessly)
            // is empty.
            if (it == targets.end() || it->second == book || it->second == sharedPart ||
                !read.insert(it->second).second)
                continue;
            if (const auto text = zip.Part(it->second))
                ReadSheet(sheet, *text, impl->texts, sharedCount);
        }
    } catch (const WorkbookError&) {
        // Rethrown unchanged; other exceptions are wrapped below, so failures while parsing reach
        // the caller as one type.
        throw;
    } catch (const std::exception& e) {
        throw WorkbookError(e.what());
    }
    return std::shared_ptr<const Workbook>(new Workbook(std::move(impl)));
}

int Workbook::SheetCount() const {
    return static_cast<int>(impl_->sheets.size());
}

std::string Workbook::SheetName(int sheet) const {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value
    // and fails the same way.
    return impl_->sheets.at(static_cast<std::size_t>(sheet)).name;
}

int Workbook::FindSheet(std::string_view name) const {
    // Exact, case-sensitive comparison; of several sheets with one name the first is found.
    for (std::size_t i = 0; i < impl_->sheets.size(); ++i)
        if (impl_->sheets[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int Workbook::RowCount(int sheet) const {
    // Also the highest row number CellText accepts; 0 for an empty sheet.
    return impl_->sheets.at(static_cast<std::size_t>(sheet)).rows;
}

int Workbook::ColumnCount(int sheet) const {
    return impl_->sheets.at(static_cast<std::size_t>(sheet)).columns;
}

std::optional<std::string> Workbook::CellText(int sheet, int row, int column) const {
    // Rows and columns count from 1 here and from 0 in the map, so (1, 1) is cell A1. The sheet
    // index is tested first, so RowCount and ColumnCount cannot throw, and the -1 of FindSheet
    // simply gives no text.
    if (sheet < 0 || sheet >= SheetCount() || row < 1 || column < 1 || row > RowCount(sheet) ||
        column > ColumnCount(sheet))
        return std::nullopt;
    const auto& cells = impl_->sheets[static_cast<std::size_t>(sheet)].cells;
    const auto it = cells.find(CellKey(row - 1, column - 1));
    // Blank cells inside the used range and formulas without a result both end here, so a caller
    // cannot tell them apart.
    if (it == cells.end())
        return std::nullopt;
    return impl_->texts[it->second];
}

} // namespace Velmo::Excel::detail
