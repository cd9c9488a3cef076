#include "platform/rtl/settings/ini_lines.h"

namespace rtl::ini {

std::vector<std::u16string_view> SplitLines(std::u16string_view text)
{
    text = text.substr(0, text.find(u'\0'));

    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        if (text[end] == u'\r') ++end;
        if (end < text.size() && text[end] == u'\n') ++end;
        start = end;
    }
    return lines;
}

std::u16string_view TrimBlanks(std::u16string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

ClassifiedLine ClassifyLine(std::u16string_view line)
{
    ClassifiedLine classified;
    classified.text = TrimBlanks(line);
    const std::u16string_view text = classified.text;

    if (text.empty()) {
        classified.kind = LineKind::Empty;
    } else if (text.front() == u';') {
        classified.kind = LineKind::Comment;
    } else if (text.size() >= 2 && text.front() == u'[' && text.back() == u']') {
        classified.kind = LineKind::Header;
        classified.name = TrimBlanks(text.substr(1, text.size() - 2));
    } else if (const std::size_t equals = text.find(u'='); equals != std::u16string_view::npos) {
        classified.kind = LineKind::Entry;
        classified.name = TrimBlanks(text.substr(0, equals));
        classified.value = TrimBlanks(text.substr(equals + 1));
    } else {
        classified.kind = LineKind::Bare;
    }
    return classified;
}

}  // namespace rtl::ini
