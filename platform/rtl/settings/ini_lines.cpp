/*
 * Trims raw lines and sorts each into the kinds that IniSections::Parse acts on.
 */
#include "platform/rtl/settings/ini_lines.h"

namespace rtl::ini {

std::u16string_view TrimBlanks(std::u16string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    // The end > begin test stops an all-blank line from being scanned twice; such a line ends up
    // empty.
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::optional<EntryParts> SplitEntry(std::u16string_view line)
{
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) return std::nullopt;
    return EntryParts{line.substr(0, equals), line.substr(equals + 1)};
}

ClassifiedLine ClassifyLine(std::u16string_view line)
{
    ClassifiedLine classified;
    classified.text = TrimBlanks(line);
    const std::u16string_view text = classified.text;

    // The tests run in this order, so a line starting with ';' is a comment even when it holds
    // '=', and "[a=b]" is a header named a=b, not an entry.
    if (text.empty()) {
        classified.kind = LineKind::Empty;
    } else if (text.front() == u';') {
        classified.kind = LineKind::Comment;
    } else if (text.size() >= 2 && text.front() == u'[' && text.back() == u']') {
        classified.kind = LineKind::Header;
        classified.name = TrimBlanks(text.substr(1, text.size() - 2));
    } else if (const auto entry = SplitEntry(text)) {
        classified.kind = LineKind::Entry;
        classified.name = TrimBlanks(entry->name);
        classified.value = TrimBlanks(entry->value);
    } else {
        classified.kind = LineKind::Bare;
    }
    return classified;
}

}  // namespace rtl::ini
