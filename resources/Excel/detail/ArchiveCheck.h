#pragma once

// Checks run on workbook bytes before they are unpacked and read. liborcus 0.17 trusts
// the sizes in the archive's headers (allocating what they claim), so entries that
// claim impossible sizes are refused here with a WorkbookError, as are parts that cannot
// be inflated and XML parts that are not well-formed (the cell reader relies on it).

#include <cstddef>
#include <string_view>

namespace Velmo::Excel::detail {

void CheckArchive(std::string_view bytes);

// The XML subset of workbook parts: a well-formed document of ASCII names, quoted
// attributes, references to XML characters and the five predefined entities, comments,
// processing instructions and CDATA sections, without a document type. Returns the reason it is not, or empty.
std::string_view XmlProblem(std::string_view xml, std::size_t& at);

} // namespace Velmo::Excel::detail
