/*
 * Exercises TIniFile and TMemIniFile end to end through a file in a scratch directory. It covers
 * the load, lookups by section and entry name ignoring case, integer reads with defaults, writes
 * that replace the first match or append, and the bytes and encoding of the write-back. TIniFile
 * is used as the program uses it: construct, read or write, then Free() to write back. TMemIniFile
 * writes back through UpdateFile() instead. Expected bytes come from fixtures, and written files
 * start with the byte-order mark of the encoding that was read.
 */
#include "platform/rtl/settings/ini_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "test_files.h"

namespace {

using namespace std::string_literals;
using rtl::TIniFile;
using rtl::TMemIniFile;
using rtl::ini::TextEncoding;
using settings_test::FixtureBytes;
using settings_test::ReadBytes;
using settings_test::WriteBytes;

// The UTF-8 byte-order mark that UTF-8 write-backs start with; an empty document writes back as
// this alone.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

class IniFileTest : public ::testing::Test {
protected:
    std::string Path() const { return scratch_.File("Vorrel.ini"); }
    rtl::UnicodeString UPath() const { return scratch_.UFile("Vorrel.ini"); }

    void WriteFile(std::string_view bytes) { WriteBytes(Path(), bytes); }
    std::string FileBytes() const { return ReadBytes(Path()); }

    // What the clock's save does: the four values written in order, then the write-back.
    void SaveGeometry(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
    {
        TIniFile ini(UPath());
        ini.WriteInteger(u"Form", u"X", x);
        ini.WriteInteger(u"Form", u"Y", y);
        ini.WriteInteger(u"Form", u"W", w);
        ini.WriteInteger(u"Form", u"H", h);
        // Only Free writes, and it writes all four values in one write-back.
        ini.Free();
    }

    settings_test::ScratchDirectory scratch_;
};

// The defaulted == compares all four fields, and PrintTo lets gtest show a mismatch as "x,y,w,h".
struct Geometry {
    std::int32_t x, y, w, h;
    bool operator==(const Geometry&) const = default;
};

// gtest finds PrintTo by argument-dependent lookup, so it must sit in the same namespace as
// Geometry.
void PrintTo(const Geometry& g, std::ostream* os)
{
    *os << g.x << "," << g.y << "," << g.w << "," << g.h;
}

// What the clock's start does: the four values with their defaults, then the write-back.
Geometry OpenGeometry(const rtl::UnicodeString& path)
{
    TIniFile ini(path);
    // 0, 0, 200 and 160 are the defaults that a first start must come back with.
    const Geometry g{ini.ReadInteger(u"Form", u"X", 0), ini.ReadInteger(u"Form", u"Y", 0),
                     ini.ReadInteger(u"Form", u"W", 200), ini.ReadInteger(u"Form", u"H", 160)};
    // Free writes back even when nothing changed, which is why opening alone creates the file.
    ini.Free();
    return g;
}

TEST_F(IniFileTest, FirstStartReadsDefaultsAndLeavesTheMarkAlone)
{
    EXPECT_EQ(OpenGeometry(UPath()), (Geometry{0, 0, 200, 160}));
    // With no file present, the write-back of the empty document is the mark alone, with no
    // section or line.
    EXPECT_EQ(FileBytes(), kUtf8Mark);
}

TEST_F(IniFileTest, SavedGeometryIsThe33BytesAndStaysSoAcrossStarts)
{
    // The first open leaves a file that holds only the mark, and the save then adds the Form
    // section to it.
    OpenGeometry(UPath());
    SaveGeometry(10, 20, 300, 200);
    EXPECT_EQ(FileBytes(), FixtureBytes("form_saved.ini"));
    // With the layout the other tests show (mark, header, one line per entry, an empty line after
    // the section), the count is 3 + 7 + 5 + 5 + 6 + 6 + 1 = 33 bytes.
    EXPECT_EQ(FileBytes().size(), 33u);

    EXPECT_EQ(OpenGeometry(UPath()), (Geometry{10, 20, 300, 200}));
    EXPECT_EQ(FileBytes(), FixtureBytes("form_saved.ini"));
}

TEST_F(IniFileTest, CrLfFileWithCommentIsReadAndRewrittenWithLfAndMark)
{
    WriteFile(FixtureBytes("crlf_comment.ini"));
    // W and H come back as their defaults, so the fixture's Form section holds X and Y only.
    EXPECT_EQ(OpenGeometry(UPath()), (Geometry{10, 20, 200, 160}));
    // An unchanged load still rewrites the file: CR LF becomes LF and the mark is added.
    EXPECT_EQ(FileBytes(), FixtureBytes("crlf_comment.loaded.ini"));

    SaveGeometry(10, 20, 300, 200);
    EXPECT_EQ(FileBytes(), FixtureBytes("crlf_comment.saved.ini"));
}

// Each fixture loaded and written back unchanged gives the expected bytes, and the expected
// bytes in turn are written back as they are.
TEST_F(IniFileTest, WriteBackGivesTheExpectedBytes)
{
    const struct {
        const char* input;
        std::string expected;
    } cases[] = {
        {"crlf_comment.ini", FixtureBytes("crlf_comment.loaded.ini")},
        {"form_saved.ini", FixtureBytes("form_saved.ini")},
        {"utf16le.ini", FixtureBytes("utf16le.loaded.ini")},
        {"utf16be.ini", FixtureBytes("utf16be.loaded.ini")},
        {"shift_jis.ini", kUtf8Mark},
        {"nul_inside.ini", FixtureBytes("nul_inside.loaded.ini")},
        {"syntax_corners.ini", FixtureBytes("syntax_corners.loaded.ini")},
    };
    for (const auto& row : cases) {
        WriteFile(FixtureBytes(row.input));
        // Each temporary loads and writes back with no change, and the second round shows that the
        // write-back is a fixed point.
        TIniFile(UPath()).Free();
        EXPECT_EQ(FileBytes(), row.expected) << row.input;
        TIniFile(UPath()).Free();
        EXPECT_EQ(FileBytes(), row.expected) << row.input << ", written back a second time";
    }
}

TEST_F(IniFileTest, KeepsTheEncodingThatWasRead)
{
    const struct {
        const char* fixture;
        TextEncoding encoding;
        std::string mark;
    } cases[] = {
        {"utf16le.ini", TextEncoding::Utf16LittleEndian, "\xFF\xFE"},
        {"utf16be.ini", TextEncoding::Utf16BigEndian, "\xFE\xFF"},
        {"crlf_comment.ini", TextEncoding::Utf8, kUtf8Mark},
        {"shift_jis.ini", TextEncoding::Utf8, kUtf8Mark},
    };
    for (const auto& row : cases) {
        WriteFile(FixtureBytes(row.fixture));
        TIniFile ini(UPath());
        // Encoding() reports what the load found. Shift_JIS bytes are not refused; they count as
        // UTF-8, and the next test shows that nothing of them reads.
        EXPECT_EQ(ini.Encoding(), row.encoding) << row.fixture;
        ini.WriteInteger(u"Form", u"X", 5);
        ini.Free();
        EXPECT_TRUE(FileBytes().starts_with(row.mark)) << row.fixture;
        // A fresh TMemIniFile, with names in lower case, finds the value in whichever encoding was
        // kept.
        EXPECT_EQ(TMemIniFile(UPath()).ReadInteger(u"form", u"x", 0), 5) << row.fixture;
    }
}

TEST_F(IniFileTest, ReadsUtf16TextAsWritten)
{
    WriteFile(FixtureBytes("utf16le.ini"));
    const TMemIniFile le(UPath());
    EXPECT_EQ(le.ReadInteger(u"Form", u"X", 0), 10);
    EXPECT_EQ(le.ReadString(u"時計", u"名前", u""), u"値");
    // An entry name holding a lone high surrogate is found, so such a name survives the UTF-16
    // load and the lookup.
    EXPECT_EQ(le.ReadString(u"時計", std::u16string(1, char16_t(0xD800)), u""), u"x");

    WriteFile(FixtureBytes("utf16be.ini"));
    const TMemIniFile be(UPath());
    EXPECT_EQ(be.ReadInteger(u"Form", u"W", 0), 300);
    EXPECT_EQ(be.ReadInteger(u"Form", u"H", 0), 200);
}

TEST_F(IniFileTest, UndecodableOrCutTextReadsAsDefaults)
{
    WriteFile(FixtureBytes("shift_jis.ini"));
    EXPECT_EQ(OpenGeometry(UPath()), (Geometry{0, 0, 200, 160}));

    WriteFile(FixtureBytes("nul_inside.ini"));
    const TMemIniFile ini(UPath());
    EXPECT_EQ(ini.ReadInteger(u"Form", u"X", 0), 1);
    // A NUL ends the text: X before it is read, and Y after it is lost.
    EXPECT_EQ(ini.ReadInteger(u"Form", u"Y", -1), -1);
}

TEST_F(IniFileTest, LookupFollowsTheSyntax)
{
    WriteFile(FixtureBytes("syntax_corners.ini"));
    const TMemIniFile ini(UPath());
    const struct {
        const char16_t* section;
        const char16_t* ident;
        const char16_t* value;  // "<default>" when the default comes back
    } cases[] = {
        {u"Form", u"X", u"1"},  // x=1 comes first, and names ignore case
        {u"FORM", u"x", u"1"},
        {u"Form", u"W", u"a = b ; c"},       // after "[Form] ; main", still section Form
        {u"Form", u"orphan", u"<default>"},  // before the first header
        {u"Form", u"lost", u"<default>"},
        {u"Form", u"# note", u"<default>"},  // a bare line is no entry
        {u"", u"", u"empty name"},
        {u"form", u"key", u"<default>"},  // the first section named form has no such key
        {u"Other", u"X", u"<default>"},
    };
    for (const auto& row : cases) {
        // An empty section name and an empty entry name are ordinary names that can be looked up.
        EXPECT_EQ(ini.ReadString(row.section, row.ident, u"<default>"), row.value)
            << rtl::ToUtf8(row.section) << "/" << rtl::ToUtf8(row.ident);
    }
}

TEST_F(IniFileTest, ReadIntegerTakesTheDefaultForAnythingElse)
{
    // Worked examples: "$FFFFFFFF" is taken as 32-bit two's complement and gives -1. The leading
    // zeros of "$0000000010" do not count, but the nine digits of "$1FFFFFFFF" fail. A tab around
    // the value is trimmed when the line is classified, so "tabbed" reads 42, while ideographic
    // spaces stay in the value and make the parse fail.
    WriteFile(kUtf8Mark +
              "[Form]\n"
              "hex=0X1F\nneg=-$10\nplus=+7\nall=$FFFFFFFF\nlong=$0000000010\nnine=$1FFFFFFFF\n"
              "max=2147483647\nover=2147483648\nmin=-2147483648\nunit=12px\ngap=1 0\npoint=1.5\n"
              "empty=\nsigns=+-1\nwide=\xEF\xBC\x91\xEF\xBC\x92\nideographic=\xE3\x80\x80"
              "5\xE3\x80\x80\n"
              "tabbed=\t42\t\n");
    const TMemIniFile ini(UPath());
    const struct {
        const char16_t* ident;
        std::int32_t value;
    } cases[] = {
        {u"hex", 31},         {u"neg", -16},   {u"plus", 7},
        {u"all", -1},         {u"long", 16},   {u"nine", 77},
        {u"max", 2147483647}, {u"over", 77},   {u"min", -2147483647 - 1},
        {u"unit", 77},        {u"gap", 77},    {u"point", 77},
        {u"empty", 77},       {u"signs", 77},  {u"wide", 77},
        {u"ideographic", 77}, {u"tabbed", 42}, {u"missing", 77},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ini.ReadInteger(u"form", row.ident, 77), row.value) << rtl::ToUtf8(row.ident);
    // A missing section gives the default, just as a missing entry does.
    EXPECT_EQ(ini.ReadInteger(u"Nowhere", u"hex", 77), 77);
}

TEST_F(IniFileTest, NamesCompareByUnicodeCase)
{
    WriteFile(kUtf8Mark + "[Ärger]\nstraße=1\n\xCE\xB1=2\n");
    TMemIniFile ini(UPath());
    // Names match ignoring Unicode letter case, not only ASCII case: Ä and ä, and capital and
    // small alpha, compare equal.
    EXPECT_EQ(ini.ReadInteger(u"äRGER", u"STRAßE", 0), 1);
    EXPECT_EQ(ini.ReadInteger(u"ÄRGER", u"Α", 0), 2);  // Greek alpha
    ini.WriteInteger(u"ärger", u"Α", 3);
    EXPECT_EQ(ini.ReadInteger(u"Ärger", u"α", 0), 3);
    ini.UpdateFile();
    // The write replaced the matching entry in place, and its line now carries the name as passed
    // to WriteInteger, while the header keeps its loaded spelling.
    EXPECT_EQ(FileBytes(), kUtf8Mark + "[Ärger]\nstraße=1\n\xCE\x91=3\n\n");
}

TEST_F(IniFileTest, WritesReplaceTheFirstMatchInPlaceOrAppend)
{
    const struct {
        const char* name;
        std::string before;
        std::string after;  // once X, Y, W and H are saved as 1, 2, 3, 4
    } cases[] = {
        {"H and W present, X and Y missing", "[Form]\nH=9\nW=8\n", "[Form]\nH=4\nW=3\nX=1\nY=2\n\n"},
        {"two Form sections", "[Form]\nX=9\n[Form]\nX=8\n", "[Form]\nX=1\nY=2\nW=3\nH=4\n\n[Form]\nX=8\n\n"},
        {"x=1 then X=2", "[Form]\nx=1\nX=2\n", "[Form]\nX=1\nX=2\nY=2\nW=3\nH=4\n\n"},
        {"another section first", "[Other]\nX=9\n", "[Other]\nX=9\n\n[Form]\nX=1\nY=2\nW=3\nH=4\n\n"},
        {"name spelled otherwise", "[form]\nw=9\n", "[form]\nW=3\nX=1\nY=2\nH=4\n\n"},
        {"bare line with the name", "[Form]\nX\n", "[Form]\nX\nX=1\nY=2\nW=3\nH=4\n\n"},
    };
    // The rows show the rule. The first section with a matching name is used, and its first
    // matching entry is rewritten in place under the spelling passed in ("w=9" becomes "W=3").
    // Names not found are appended at the end of that section, in the order written. A bare line
    // "X" is no match, and a later duplicate such as "X=2" is left alone.
    for (const auto& row : cases) {
        WriteFile(kUtf8Mark + row.before);
        SaveGeometry(1, 2, 3, 4);
        EXPECT_EQ(FileBytes(), kUtf8Mark + row.after) << row.name;
    }
}

TEST_F(IniFileTest, ReadsTheFirstOfDuplicates)
{
    WriteFile(kUtf8Mark + "[Form]\nx=1\nX=2\n[Form]\nY=5\n");
    const TMemIniFile ini(UPath());
    EXPECT_EQ(ini.ReadInteger(u"Form", u"X", 0), 1);
    // Y is only in the second Form section, which lookups never search.
    EXPECT_EQ(ini.ReadInteger(u"Form", u"Y", 0), 0);  // only the first section is looked in
}

TEST_F(IniFileTest, StoresStringsAsPassed)
{
    TMemIniFile ini(UPath());
    // The value is stored verbatim, spaces and "=" included, and the file line keeps it so. A
    // later load would trim the spaces, as ClassifyLine does with values.
    ini.WriteString(u"New", u"Key", u"  spaced = value  ");
    ini.WriteInteger(u"New", u"Negative", -40);
    EXPECT_EQ(ini.ReadString(u"new", u"key", u""), u"  spaced = value  ");
    EXPECT_EQ(ini.ReadInteger(u"new", u"negative", 0), -40);
    ini.UpdateFile();
    EXPECT_EQ(FileBytes(), kUtf8Mark + "[New]\nKey=  spaced = value  \nNegative=-40\n\n");
}

}  // namespace
