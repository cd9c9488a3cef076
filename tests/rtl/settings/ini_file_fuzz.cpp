// Fuzzes the load and the write-back of a settings file: whatever the bytes, nothing crashes,
// and a file written back once is a fixed point (loading it and writing it back gives the
// same bytes and the same encoding).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/rtl/core/unicode_case.h"
#include "platform/rtl/settings/ini_document.h"
#include "platform/rtl/settings/integer_text.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "ini_file_fuzz: %s\n", what);
    std::abort();
}

std::u16string_view EntryName(std::u16string_view line)
{
    return line.substr(0, line.find(u'='));
}

// Lookups see the first section of each name and in it the first entry of each name: for
// those, the value found is the one loaded.
void CheckLookups(const rtl::ini::IniSections& sections)
{
    const auto& all = sections.Sections();
    for (std::size_t s = 0; s < all.size(); ++s) {
        bool first_section = true;
        for (std::size_t earlier = 0; earlier < s && first_section; ++earlier) {
            first_section = !rtl::SameText(all[earlier].name, all[s].name);
        }
        if (!first_section) continue;
        const auto& lines = all[s].lines;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const std::size_t equals = lines[l].find(u'=');
            if (equals == std::u16string::npos) continue;
            bool first_entry = true;
            for (std::size_t earlier = 0; earlier < l && first_entry; ++earlier) {
                first_entry = lines[earlier].find(u'=') == std::u16string::npos ||
                              !rtl::SameText(EntryName(lines[earlier]), EntryName(lines[l]));
            }
            if (!first_entry) continue;
            const auto value = sections.Find(all[s].name, EntryName(lines[l]));
            if (!value || *value != std::u16string_view(lines[l]).substr(equals + 1)) {
                Fail("a loaded entry does not read back");
            }
            (void)rtl::ini::ParseInteger(*value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const auto loaded = rtl::ini::IniDocument::FromBytes(std::string(bytes));
    CheckLookups(loaded.sections);
    const std::string written = loaded.ToBytes();

    const auto reloaded = rtl::ini::IniDocument::FromBytes(written);
    if (reloaded.encoding != loaded.encoding) Fail("the encoding changed on reload");
    if (reloaded.ToBytes() != written) Fail("a written-back file is not a fixed point");

    // A value stored under a name without '=' reads back as stored.
    auto changed = reloaded;
    changed.sections.Store(u"Form", u"X", u"-0x10");
    const auto x = changed.sections.Find(u"form", u"x");
    if (!x || *x != u"-0x10" || rtl::ini::ParseInteger(*x) != -16) Fail("a stored value does not read back");
    return 0;
}
