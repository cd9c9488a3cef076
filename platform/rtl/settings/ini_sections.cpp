/*
 * Holds the sections in a vector and each section's lines as strings. Parse builds them from
 * ClassifyLine's kinds; Find and Store locate a section and then an entry through FindSection and
 * FindEntry, both comparing with SameText; ToText renders everything back in order. Entries are
 * held as rebuilt "name=value" text, so lookups split each line again with SplitEntry.
 */
#include "platform/rtl/settings/ini_sections.h"

#include <algorithm>

#include "platform/rtl/core/unicode_case.h"
#include "platform/rtl/settings/ini_lines.h"

namespace rtl::ini {
namespace {

template <class Sections>
auto FindSection(Sections& sections, std::u16string_view name)
{
    // The template serves both the const Find and the mutating Store; when names repeat, the first
    // match wins.
    return std::find_if(sections.begin(), sections.end(),
                        [&](const IniSection& section) { return SameText(section.name, name); });
}

template <class Lines>
auto FindEntry(Lines& lines, std::u16string_view ident)
{
    // Bare lines hold no '=', so they never match an ident.
    return std::find_if(lines.begin(), lines.end(), [&](const UnicodeString& line) {
        const auto entry = SplitEntry(line);
        return entry && SameText(entry->name, ident);
    });
}

UnicodeString EntryLine(std::u16string_view ident, std::u16string_view value)
{
    UnicodeString line;
    line.reserve(ident.size() + 1 + value.size());
    line += ident;
    line += u'=';
    line += value;
    return line;
}

}  // namespace

IniSections IniSections::Parse(std::u16string_view text)
{
    IniSections parsed;
    IniSection* current = nullptr;
    ForEachLine(text, [&](std::u16string_view raw_line) {
        const ClassifiedLine line = ClassifyLine(raw_line);
        switch (line.kind) {
            case LineKind::Empty:
            case LineKind::Comment:
                break;
            case LineKind::Header:
                // current is set to the new element right after each emplace_back, so the vector's
                // growth never leaves it pointing at an old element.
                current = &parsed.sections_.emplace_back(IniSection{UnicodeString(line.name), {}});
                break;
            case LineKind::Entry:
                // Lines before the first header are dropped while current is null; " k = v " is
                // stored as "k=v".
                if (current != nullptr) current->lines.push_back(EntryLine(line.name, line.value));
                break;
            case LineKind::Bare:
                if (current != nullptr) current->lines.emplace_back(line.text);
                break;
        }
    });
    return parsed;
}

UnicodeString IniSections::ToText() const
{
    std::size_t length = 0;
    for (const IniSection& section : sections_) {
        // Four units cover the brackets, the header's LF and the section's closing empty line. For
        // example, section A holding k=v needs 5 + 4 = 9 units for "[A]\nk=v\n\n".
        length += section.name.size() + 4;
        for (const UnicodeString& line : section.lines)
            length += line.size() + 1;
    }

    UnicodeString text;
    text.reserve(length);
    for (const IniSection& section : sections_) {
        text += u'[';
        text += section.name;
        text += u"]\n";
        for (const UnicodeString& line : section.lines) {
            text += line;
            text += u'\n';
        }
        text += u'\n';
    }
    return text;
}

std::optional<std::u16string_view> IniSections::Find(std::u16string_view section,
                                                     std::u16string_view ident) const
{
    const auto found_section = FindSection(sections_, section);
    if (found_section == sections_.end()) return std::nullopt;
    const auto found_entry = FindEntry(found_section->lines, ident);
    if (found_entry == found_section->lines.end()) return std::nullopt;
    // FindEntry matches only lines that split, so this succeeds; the view points into the held
    // line and lasts until the sections change.
    return SplitEntry(*found_entry)->value;
}

void IniSections::Store(std::u16string_view section, std::u16string_view ident, std::u16string_view value)
{
    auto found_section = FindSection(sections_, section);
    if (found_section == sections_.end()) {
        sections_.push_back(IniSection{UnicodeString(section), {}});
        // The new section is the last, so prev(end) finds it after push_back.
        found_section = std::prev(sections_.end());
    }
    auto& lines = found_section->lines;
    const auto found_entry = FindEntry(lines, ident);
    // A replaced entry keeps its place but takes the ident's spelling as passed, for example key
    // over KEY.
    if (found_entry == lines.end()) {
        lines.push_back(EntryLine(ident, value));
    } else {
        *found_entry = EntryLine(ident, value);
    }
}

}  // namespace rtl::ini
