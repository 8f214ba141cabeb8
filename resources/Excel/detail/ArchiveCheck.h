#pragma once

// Checks run on workbook bytes before liborcus sees them. liborcus 0.17 trusts the
// sizes in the archive's headers (allocating what they claim) and asserts, aborting
// the process, on some malformed XML; so entries that claim impossible sizes, and XML
// parts that are not well-formed, are refused here with a WorkbookError.

#include <cstddef>
#include <string_view>

namespace Velmo::Excel::detail {

void CheckArchive(std::string_view bytes);

// The XML subset of workbook parts: a well-formed document of ASCII names, quoted
// attributes, character and entity references, comments, processing instructions and
// CDATA sections, without a document type. Returns the reason it is not, or empty.
std::string_view XmlProblem(std::string_view xml, std::size_t& at);

} // namespace Velmo::Excel::detail
