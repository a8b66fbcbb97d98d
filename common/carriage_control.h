#pragma once

#include <string>
#include <string_view>

namespace ktz::common {

/// A disk report's records (each its carriage-control character, its text and "\n") as
/// plain text, one ordinary line for each line a printer would show:
/// - ' ' (and any other character): the text;
/// - '0' (double space): an empty line, then the text;
/// - '1' (a new page): an empty line between the pages in place of the form feed (none at
///   the start), then the text, when there is any;
/// - '+' (overprint): its characters fill the blanks of the line before, which keeps its
///   own characters (the first record is taken as ' ').
/// An empty record is an empty line; trailing blanks are dropped; bytes after the last
/// "\n" are a record too.
std::string plain_text(std::string_view records);

}  // namespace ktz::common
