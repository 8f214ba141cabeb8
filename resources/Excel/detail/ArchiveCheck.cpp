/*
 * Vets workbook bytes in two passes before anything else reads them. The first walks the zip
 * central directory by hand and throws on sizes no real entry could have; it must come first,
 * because the second has liborcus unpack the XML parts at those sizes. Each unpacked part then
 * goes through a strict one-pass scanner. The scanning helpers share one convention: they take the
 * whole text and a position by reference and advance it, so on failure the position marks where
 * scanning stopped and ends up in the error message.
 */
#include "resources/Excel/detail/ArchiveCheck.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "resources/Excel/detail/Workbook.h"

namespace Velmo::Excel::detail {

namespace {

// Little-endian read without a bounds check: the caller guarantees four bytes from `at`. Each byte
// passes through unsigned char first, since a negative char would sign-extend and set the upper
// bits.
std::uint32_t Le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t Le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// liborcus allocates each archive entry at the sizes its headers claim, so a corrupt
// or hostile header would have it ask for gigabytes. Entries whose central or local
// header claims compressed data beyond the file, more than deflate can produce from
// it (about 1032:1), or more than ENTRY_LIMIT, are refused first. What this pass
// cannot read is left to the reader, which reports it.
constexpr std::uint64_t ENTRY_LIMIT = 256u * 1024u * 1024u;

// With 10 compressed bytes the most accepted is 10 * 1032 + 1024 = 11344; the extra 1024 leaves
// room for tiny entries. The callers pass 32-bit header fields, so the product cannot overflow 64
// bits.
void CheckEntrySizes(std::string_view bytes, const std::string& name, std::uint64_t compressed, std::uint64_t size) {
    if (compressed > bytes.size() || size > ENTRY_LIMIT || size > compressed * 1032 + 1024)
        throw WorkbookError("the archive entry " + name + " claims " + std::to_string(size) + " bytes from " +
                            std::to_string(compressed) + " compressed in a file of " + std::to_string(bytes.size()));
}

void CheckArchiveSizes(std::string_view bytes) {
    constexpr std::size_t EOCD_SIZE = 22;
    // Too short to hold an end record, so there is nothing to check.
    if (bytes.size() < EOCD_SIZE)
        return;
    std::size_t eocd = std::string_view::npos;
    // The end record may be followed by a comment of up to 65535 bytes, so only that tail of the
    // file is searched, from the back.
    const std::size_t lowest = bytes.size() > EOCD_SIZE + 65535 ? bytes.size() - EOCD_SIZE - 65535 : 0;
    // The condition compares before it decrements: a 100-byte file is tried from offset 78 down to
    // `lowest` itself, and a lowest of 0 ends the loop without a wrapped offset being used.
    for (std::size_t at = bytes.size() - EOCD_SIZE + 1; at-- > lowest;)
        if (Le32(bytes, at) == 0x06054b50u) {
            eocd = at;
            break;
        }
    if (eocd == std::string_view::npos)
        return;
    // liborcus walks as many central entries as the record's count for this disk; a
    // workbook is one disk, both counts equal, its central directory inside the file.
    const std::size_t entries = Le16(bytes, eocd + 10);
    std::size_t at = Le32(bytes, eocd + 16);
    // `at > eocd` is tested before `eocd - at` is computed, so the unsigned subtraction cannot
    // wrap.
    if (Le16(bytes, eocd + 4) != 0 || Le16(bytes, eocd + 6) != 0 || Le16(bytes, eocd + 8) != entries || at > eocd ||
        Le32(bytes, eocd + 12) > eocd - at)
        throw WorkbookError("the archive's end record is not that of a single-part archive");
    // Entries that each pass their own limit could still add up, so the central sizes are summed
    // and capped at 4 * 256 MiB = 1 GiB.
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < entries; ++i) {
        if (at + 46 > bytes.size() || Le32(bytes, at) != 0x02014b50u)
            throw WorkbookError("the archive's central directory ends before its " + std::to_string(entries) +
                                " entries");
        const std::size_t nameLength = Le16(bytes, at + 28);
        // The name length is an unverified header field, so the name is cut at the end of the
        // file. It serves only the error messages.
        const std::string name(bytes.substr(at + 46, std::min(nameLength, bytes.size() - (at + 46))));
        const std::uint64_t size = Le32(bytes, at + 24);
        CheckEntrySizes(bytes, name, Le32(bytes, at + 20), size);
        const std::size_t local = Le32(bytes, at + 42);
        // Bit 3 of the flags means the sizes follow the data instead of standing in the local
        // header, so those fields are compared only when it is clear.
        if (local + 30 <= bytes.size() && Le32(bytes, local) == 0x04034b50u && !(Le16(bytes, local + 6) & 0x8))
            CheckEntrySizes(bytes, name, Le32(bytes, local + 18), Le32(bytes, local + 22));
        total += size;
        if (total > 4 * ENTRY_LIMIT)
            throw WorkbookError("the archive's entries claim more than " + std::to_string(4 * ENTRY_LIMIT) + " bytes");
        // A central record is 46 fixed bytes plus name, extra field and comment: a 15-byte name
        // with neither of the others moves 61 bytes on.
        at += 46 + nameLength + Le16(bytes, at + 30) + Le16(bytes, at + 32);
    }
}

// ASCII only, so a name containing any byte above 0x7F is cut short there or found empty.
bool NameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}
bool NameChar(char c) {
    return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A name at `at`; empty when there is none.
std::string_view Name(std::string_view x, std::size_t& at) {
    const std::size_t start = at;
    // `at` stays put when no name starts here; otherwise it ends on the first character after the
    // name.
    if (at < x.size() && NameStart(x[at]))
        while (++at < x.size() && NameChar(x[at])) {
        }
    return x.substr(start, at - start);
}

// What XML allows a character reference to name (liborcus asserts on code points
// past U+10FFFF).
bool XmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Character data up to `stop` (not included): every '&' starts a reference to an XML
// character ("&#123;", "&#x1F;") or to one of the five predefined entities (the only
// ones a document without a document type has), no '<'.
bool Text(std::string_view x, std::size_t& at, char stop) {
    // Reaching the end of the text also returns true, so a caller that needs the closing `stop`
    // must check for it.
    while (at < x.size() && x[at] != stop) {
        const char c = x[at];
        // Reached only in attribute values, where `stop` is a quote.
        if (c == '<' && stop != '<')
            return false;
        if (c == '&') {
            ++at;
            if (at < x.size() && x[at] == '#') {
                ++at;
                const bool hex = at < x.size() && x[at] == 'x';
                if (hex)
                    ++at;
                const std::size_t digits = at;
                std::uint32_t value = 0;
                for (; at < x.size(); ++at) {
                    const auto d = static_cast<unsigned char>(x[at]);
                    std::uint32_t digit;
                    if (std::isdigit(d))
                        digit = d - '0';
                    else if (hex && std::isxdigit(d))
                        digit = static_cast<std::uint32_t>(std::tolower(d) - 'a' + 10);
                    else
                        break;
                    // Capped at the first value past the Unicode range, so long references cannot
                    // wrap: "&#4294967361;" would otherwise come out of 32 bits as 65, a valid
                    // 'A'. Once capped, further digits leave it capped.
                    value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
                }
                // No digits at all, as in "&#;" or "&#x;", is refused too.
                if (at == digits || !XmlChar(value))
                    return false;
            } else {
                const std::string_view name = Name(x, at);
                if (name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos")
                    return false;
            }
            if (at >= x.size() || x[at] != ';')
                return false;
        }
        ++at;
    }
    return true;
}

void SkipSpace(std::string_view x, std::size_t& at) {
    while (at < x.size() && Space(x[at]))
        ++at;
}

} // namespace

// Keeps a stack of open element names as views into the text: "<a><b/></a>" pushes a, leaves the
// self-closed b out, and pops a at its end tag. The returned reasons are string literals, so they
// stay valid after the text is gone.
std::string_view XmlProblem(std::string_view x, std::size_t& at) {
    at = 0;
    if (x.starts_with("\xEF\xBB\xBF"))
        at = 3;
    std::vector<std::string_view> open;
    bool root = false;
    while (at < x.size()) {
        if (x[at] != '<') {
            if (!Text(x, at, '<'))
                return "bad character data";
            continue;
        }
        const std::string_view rest = x.substr(at);
        // The order of these tests matters: comments and CDATA sections also begin with "<!", so
        // they must be recognised before the branch that refuses declarations.
        if (rest.starts_with("<?")) {
            const std::size_t end = x.find("?>", at + 2);
            if (end == std::string_view::npos)
                return "unclosed processing instruction";
            at = end + 2;
        } else if (rest.starts_with("<!--")) {
            // Searching from at + 4 keeps the dashes that open a comment from also closing it.
            const std::size_t end = x.find("-->", at + 4);
            if (end == std::string_view::npos)
                return "unclosed comment";
            at = end + 3;
        } else if (rest.starts_with("<![CDATA[")) {
            if (open.empty())
                return "CDATA outside the root element";
            const std::size_t end = x.find("]]>", at + 9);
            if (end == std::string_view::npos)
                return "unclosed CDATA section";
            at = end + 3;
        } else if (rest.starts_with("<!")) {
            return "a document type or other declaration";
        } else if (rest.starts_with("</")) {
            at += 2;
            const std::string_view name = Name(x, at);
            SkipSpace(x, at);
            if (name.empty() || at >= x.size() || x[at] != '>')
                return "bad end tag";
            // Only the innermost open element may end, so "<a><b></a>" fails at the last tag.
            if (open.empty() || open.back() != name)
                return "end tag without its start tag";
            open.pop_back();
            ++at;
        } else {
            ++at;
            const std::string_view name = Name(x, at);
            if (name.empty())
                return "bad start tag";
            if (open.empty() && root)
                return "a second root element";
            // Names seen in this tag: a short list, a set once a crafted tag makes it long.
            std::vector<std::string_view> attributes;
            std::unordered_set<std::string_view> many;
            for (;;) {
                const std::size_t before = at;
                SkipSpace(x, at);
                if (at >= x.size())
                    return "unclosed start tag";
                if (x[at] == '>' || (x[at] == '/' && at + 1 < x.size() && x[at + 1] == '>'))
                    break;
                // `before` shows whether any space was skipped. The test follows the check for the
                // tag's end, so "<a>" passes while "<a b='1'c='2'>" does not.
                if (at == before)
                    return "attributes without space between them";
                const std::string_view attribute = Name(x, at);
                if (attribute.empty())
                    return "bad attribute name";
                // An empty `many` means the list is still in use. The 17th name copies the list
                // into the set, and later names are looked up there, so a tag with thousands of
                // attributes does not compare every pair.
                if (many.empty() ? std::find(attributes.begin(), attributes.end(), attribute) != attributes.end()
                                 : many.count(attribute) != 0)
                    return "repeated attribute";
                if (many.empty()) {
                    attributes.push_back(attribute);
                    if (attributes.size() > 16)
                        many.insert(attributes.begin(), attributes.end());
                } else {
                    many.insert(attribute);
                }
                SkipSpace(x, at);
                if (at >= x.size() || x[at] != '=')
                    return "attribute without value";
                ++at;
                SkipSpace(x, at);
                if (at >= x.size() || (x[at] != '"' && x[at] != '\''))
                    return "unquoted attribute value";
                const char quote = x[at++];
                // The length test catches a value whose closing quote never comes, which Text
                // accepts.
                if (!Text(x, at, quote) || at >= x.size())
                    return "bad attribute value";
                ++at;
            }
            root = true;
            // The loop above breaks only on '>' or on "/>", so stepping over two characters stays
            // inside the text.
            if (x[at] == '/') {
                at += 2;
            } else {
                open.push_back(name);
                ++at;
            }
        }
    }
    if (!open.empty())
        return "unclosed element";
    if (!root)
        return "no root element";
    return {};
}

void CheckArchive(std::string_view bytes) {
    CheckArchiveSizes(bytes);
    std::vector<unsigned char> buf;
    std::vector<std::string> names;
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // Built on the stream's address, so the stream is declared first and destroyed last.
        orcus::zip_archive zip(&stream);
        zip.load();
        for (std::size_t i = 0; i < zip.get_file_entry_count(); ++i)
            names.emplace_back(zip.get_file_entry_name(i));
        for (const auto& name : names) {
            // Only parts with XML suffixes are scanned; images and other binary entries would fail
            // the scanner.
            if (!name.ends_with(".xml") && !name.ends_with(".rels"))
                continue;
            // A part that cannot be inflated is refused rather than skipped: liborcus
            // reads the parts it needs one by one, and any left unchecked here reach it.
            try {
                if (!zip.read_file_entry(name, buf))
                    continue;
            } catch (const std::exception& e) {
                throw WorkbookError("the part " + name + " cannot be read (" + e.what() + ")");
            }
            std::size_t at = 0;
            const std::string_view problem =
                XmlProblem(std::string_view(reinterpret_cast<const char*>(buf.data()), buf.size()), at);
            if (!problem.empty())
                throw WorkbookError("the part " + name + " is not well-formed XML (" + std::string(problem) +
                                    " at byte " + std::to_string(at) + ")");
        }
    } catch (const WorkbookError&) {
        // This handler stands before the general one, which swallows what it catches, so the
        // refusals thrown above still reach the caller.
        throw;
    } catch (const std::exception&) {
        // An archive this pass cannot read is reported by the reader itself.
    }
}

} // namespace Velmo::Excel::detail
