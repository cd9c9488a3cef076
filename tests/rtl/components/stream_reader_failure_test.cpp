/*
 * Feeds broken layout streams to rtl::ReadRootComponent and checks that each failure raises the
 * expected reader exception and leaves the form consistent. The broken streams come from four
 * sources: one change to the clock layout description, hand-written headers, the valid stream cut
 * at every length, and single-byte replacements. After each failure,
 * ExpectOnlyCompleteComponentsRemain checks ownership, parenting, form fields, live instance
 * counts and the journal. The fixture clears the journal first and expects LiveInstances to be
 * zero at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/rtl/components/stream_reader.h"
#include "tests/rtl/components/clock_layout_fixture.h"
#include "tests/rtl/components/test_components.h"

namespace {

using namespace test_components;
using namespace layout_writer;
using Bytes = std::vector<std::uint8_t>;

// Positions of the clock layout's children, used to index Object::children.
enum Child { kLabel1 = 0, kLabel2 = 1, kTimer1 = 2 };

struct Outcome {
    std::string exception;  // class name; empty when the stream was read
    std::u16string message;
};

// Only rtl::Exception is caught. Anything else escapes, and the corruption test reports that
// through ASSERT_NO_THROW.
Outcome TryLoad(const Bytes& bytes, TForm1& form)
{
    try {
        rtl::ReadRootComponent(bytes, form);
        return {};
    } catch (const rtl::Exception& error) {
        return {std::string(error.ClassName()), error.Message()};
    }
}

// After a failed read: every component still there was read completely and is owned and
// parented by the form; whatever the form's fields point to is among them; nothing else
// is alive; and nothing was announced as loaded.
void ExpectOnlyCompleteComponentsRemain(const TForm1& form, const std::vector<std::u16string>& survivors)
{
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < form.ComponentCount(); ++i) {
        // The cast reads each component as a TestControl so its parent can be compared with the
        // form.
        const auto* component = static_cast<const TestControl*>(form.Components(i));
        names.push_back(component->Name());
        EXPECT_EQ(component->Owner(), &form);
        EXPECT_EQ(component->parent, &form);
    }
    EXPECT_EQ(names, survivors);
    EXPECT_EQ(form.children.size(), form.ComponentCount());
    const auto owned = [&](const TComponent* field) {
        for (std::size_t i = 0; i < form.ComponentCount(); ++i)
            if (form.Components(i) == field) return true;
        return false;
    };
    const std::pair<std::u16string_view, const TComponent*> fields[] = {
        {u"Label1", form.Label1}, {u"Label2", form.Label2}, {u"Timer1", form.Timer1}};
    for (const auto& [name, field] : fields) {
        // A null field passes. A non-null one must point at an owned component whose name matches
        // the field's, ignoring ASCII case.
        if (field == nullptr) continue;
        ASSERT_TRUE(owned(field)) << "a field points at a freed component";
        EXPECT_TRUE(rtl::SameAsciiName(field->Name(), name));
    }
    // Counts the form itself plus its components. Any extra instance is a component that was
    // neither kept nor freed.
    EXPECT_EQ(LiveInstances(), 1 + static_cast<int>(form.ComponentCount()));
    for (const auto& entry : Journal())
        EXPECT_EQ(entry.rfind("Loaded", 0), std::string::npos) << entry;
}

class StreamReaderFailure : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override { EXPECT_EQ(LiveInstances(), 0); }
};

// Each row breaks the clock layout in one place. The component being read at that point
// is freed; those read before it stay with the form.
TEST_F(StreamReaderFailure, ReadErrorsFreeTheComponentBeingRead)
{
    struct Case {
        const char* what;
        std::function<void(Object&)> mutate;
        std::string exception;
        std::u16string in_message;
        std::vector<std::u16string> survivors;
    };
    // Both helpers return a mutation that captures child, index and value by copy, so each row's
    // lambda stays valid after the helper returns.
    const auto add_property = [](Child child, Property property) {
        return [=](Object& form) { form.children[child].properties.push_back(property); };
    };
    // Replaces an existing value in place. Raw values are written verbatim, which lets rows store
    // floats that EncodeExtended refuses to encode, or a tag the writer never uses.
    const auto set_value = [](Child child, std::size_t index, Value value) {
        return [=](Object& form) { form.children[child].properties[index].value = value; };
    };
    // Survivors follow from where a row breaks the layout. A fault in the form's own properties or
    // in Label1 leaves none, one in Label2 leaves Label1, and one in Timer1 leaves both labels.
    const std::vector<std::u16string> none, label1{u"Label1"}, labels{u"Label1", u"Label2"};
    // Indices follow ClockLayout's order. Label1's property 0 is Align and 3 is Height. Label2's 0
    // is AutoSize, 1 Font.Size, 2 StyledSettings and 4 Text. Timer1's 1 is OnTimer and 2 Left.
    const Case cases[] = {
        {"unknown class", [](Object& f) { f.children[kLabel2].class_name = "TPanel"; }, "EClassNotFound",
         u"TPanel", label1},
        {"class the form has no field of", [](Object& f) { f.children[kTimer1].class_name = "TButton"; },
         "EClassNotFound", u"TButton", labels},
        {"unknown property", add_property(kLabel2, {"Colour", Int8{1}}), "EPropertyError", u"Colour", label1},
        {"unknown property of the form",
         [](Object& f) {
             f.properties.push_back({"Colour", Int8{1}});
         },
         "EPropertyError", u"Colour", none},
        {"unknown property of a sub-object", add_property(kLabel1, {"Font.Colour", Int8{1}}),
         "EPropertyError", u"Font.Colour", none},
        {"dotted name through a plain property", add_property(kLabel1, {"Text.Size", Int8{1}}),
         "EPropertyError", u"Text.Size", none},
        {"value for an object property", add_property(kLabel1, {"Font", Int8{1}}), "EPropertyError", u"Font",
         none},
        {"identifier of no value", set_value(kLabel1, 0, Ident{"alDiagonal"}), "EPropertyError", u"Align",
         none},
        {"set element of no value", set_value(kLabel2, 2, Set{{"ssFamily", "ssGlow"}}), "EPropertyError",
         u"StyledSettings", label1},
        {"unknown handler", set_value(kTimer1, 1, Ident{"Timer1Tick"}), "EReadError", u"Timer1Tick", labels},
        {"handler of another signature", set_value(kTimer1, 1, Ident{"FormClose"}), "EReadError",
         u"FormClose", labels},
        {"handler without a sender", set_value(kTimer1, 1, Ident{"TakesNoSender"}), "EReadError",
         u"TakesNoSender", labels},
        {"form handler unknown", [](Object& f) { f.properties[8].value = Ident{"FormMake"}; }, "EReadError",
         u"FormMake", none},
        {"integer for a string", set_value(kLabel2, 4, Int8{1}), "EReadError", u"", label1},
        {"identifier for a Boolean", set_value(kLabel2, 0, Ident{"True"}), "EReadError", u"", label1},
        {"string for the design position", set_value(kTimer1, 2, String{"152"}), "EReadError", u"", labels},
        {"float beyond the property's range", set_value(kLabel1, 3, Extended{1e300L}), "EPropertyError",
         u"Height", none},
        {"infinite float", set_value(kLabel1, 3, Raw{{5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}}),
         "EPropertyError", u"Height", none},
        {"NaN float", set_value(kLabel1, 3, Raw{{5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}}),
         "EPropertyError", u"Height", none},
        {"unknown value tag", set_value(kLabel2, 1, Raw{{1, 0}}), "EReadError", u"1", label1},
        {"same name twice", [](Object& f) { f.children[kLabel2].name = "label1"; }, "EReadError", u"label1",
         label1},
        {"field of another class", [](Object& f) { f.children[kLabel2].class_name = "TTimer"; }, "EReadError",
         u"Label2", label1},
        {"root of another class", [](Object& f) { f.class_name = "TForm2"; }, "EReadError", u"TForm2", none},
        {"inside a nested child",
         [](Object& f) {
             // The error comes from a grandchild, and Label2, the branch holding it, is freed with
             // it while Label1 stays.
             f.children[kLabel2].children.push_back({"TLabel", "Inner", {{"Colour", Int8{1}}}, {}});
         },
         "EPropertyError", u"Colour", label1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Object layout = ClockLayout();
        // A fresh copy for each row, so each row breaks the layout in exactly one place.
        c.mutate(layout);
        {
            // The form lives only in this block, so its destruction happens before the journal is
            // cleared for the next row.
            TForm1 form;
            const Outcome outcome = TryLoad(WriteLayout(layout), form);
            EXPECT_EQ(outcome.exception, c.exception);
            // Rows with an empty expected fragment always pass this check, since find of an empty
            // string returns 0; those rows test only the exception class.
            EXPECT_NE(outcome.message.find(c.in_message), std::u16string::npos)
                << "message lacks the culprit";
            ExpectOnlyCompleteComponentsRemain(form, c.survivors);
        }
        Journal().clear();
    }
}

TEST_F(StreamReaderFailure, NestingBeyondTheLimitIsRefusedAndFreesTheWholeBranch)
{
    Object layout{"TForm1", "Form1", {}, {}};
    Object* level = &layout;
    // Forty levels of labels, each the only child of the one above. Since L1 holds the whole
    // chain, freeing that branch leaves the form empty.
    for (int depth = 1; depth <= 40; ++depth) {
        level->children.push_back({"TLabel", "L" + std::to_string(depth), {}, {}});
        level = &level->children.back();
    }
    TForm1 form;
    EXPECT_EQ(TryLoad(WriteLayout(layout), form).exception, "EReadError");
    ExpectOnlyCompleteComponentsRemain(form, {});
}

TEST_F(StreamReaderFailure, MalformedHeadersAreRefused)
{
    const std::u16string kTruncated = u"\u9014\u4E2D\u3067\u7D42\u308F";  // "途中で終わ"
    const std::u16string kFlags = u"\u30D5\u30E9\u30B0";                  // "フラグ"

    const Bytes valid = WriteLayout(ClockLayout());
    struct Case {
        const char* what;
        Bytes bytes;
        std::u16string in_message;
    };
    // The child's offset is 4 signature bytes, 7 for the length byte plus TForm1, 6 for the length
    // byte plus Form1, and 1 for the property terminator.
    Bytes with_flags = WriteLayout(Object{"TForm1", "Form1", {}, {{"TLabel", "Label1", {}, {}}}});
    // "TPF0", class, name, end of properties: the child starts right after.
    with_flags.insert(with_flags.begin() + 4 + 7 + 6 + 1, 0xF0);
    Bytes root_with_flags = valid;
    // Offset 4 is just after the signature, where the root's class name would begin.
    root_with_flags.insert(root_with_flags.begin() + 4, 0xF1);
    const Case cases[] = {
        {"empty", {}, kTruncated},
        {"other signature", Bytes{'T', 'P', 'F', '1', 0, 0, 0, 0}, u"TPF0"},
        {"signature in lower case", Bytes{'t', 'p', 'f', '0', 0, 0, 0, 0}, u"TPF0"},
        {"text form", Bytes{'o', 'b', 'j', 'e', 'c', 't', ' '}, u"TPF0"},
        {"filer flags on a child", with_flags, kFlags},
        {"filer flags on the root", root_with_flags, kFlags},
        {"no root class name", Bytes{'T', 'P', 'F', '0', 0, 0, 0, 0}, u"TForm1"},
    };
    for (const auto& c : cases) {
        TForm1 form;
        const Outcome outcome = TryLoad(c.bytes, form);
        EXPECT_EQ(outcome.exception, "EReadError") << c.what;
        EXPECT_NE(outcome.message.find(c.in_message), std::u16string::npos) << c.what;
        EXPECT_EQ(form.ComponentCount(), 0u) << c.what;
    }
}

// A stream cut at any byte is refused with EReadError, never read past its end, and leaves
// only complete components behind.
TEST_F(StreamReaderFailure, TruncationAtEveryOffset)
{
    const Object layout = ClockLayout();
    const Bytes whole = WriteLayout(layout);
    // Where each child's object ends: the layout up to that child, less the form's end marker.
    std::vector<std::size_t> child_ends;
    // For each count, the stream holding only the first count children, less the form's final zero
    // byte, ends exactly where child count-1 ends. Any cut at least that long contains that child
    // whole.
    for (std::size_t count = 1; count <= layout.children.size(); ++count) {
        Object prefix = layout;
        prefix.children.resize(count);
        child_ends.push_back(WriteLayout(prefix).size() - 1);
    }
    // Sizes stop one short of the whole stream, so every cut lacks at least the last zero byte and
    // must be refused.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
        // A copy of exactly that size, so a sanitizer sees any read beyond it.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        TForm1 form;
        const Outcome outcome = TryLoad(cut, form);
        ASSERT_EQ(outcome.exception, "EReadError");
        std::vector<std::u16string> survivors;
        for (std::size_t i = 0; i < child_ends.size(); ++i)
            if (child_ends[i] <= size) survivors.push_back(rtl::FromAscii(layout.children[i].name));
        ExpectOnlyCompleteComponentsRemain(form, survivors);
        Journal().clear();
    }
}

// Every single-byte change of the layout either loads or raises one of the reader's errors;
// it never crashes, reads out of bounds or leaves a half-read component behind.
TEST_F(StreamReaderFailure, SingleByteCorruptionsAreHandled)
{
    const Bytes whole = WriteLayout(ClockLayout());
    int refused = 0;
    for (std::size_t offset = 0; offset < whole.size(); ++offset) {
        // 0x00 is the list terminator, 0x07 and 0x12 are the Ident and WString tags, 0x01 is no
        // tag, and 0xF0 is the flags byte used above.
        for (std::uint8_t replacement : {0x00, 0x01, 0x07, 0x12, 0x7F, 0x80, 0xF0, 0xFF}) {
            if (whole[offset] == replacement) continue;
            Bytes bytes = whole;
            bytes[offset] = replacement;
            TForm1 form;
            Outcome outcome;
            ASSERT_NO_THROW(outcome = TryLoad(bytes, form))
                << "offset " << offset << " byte " << int(replacement);
            // A stream that still loads gets no further checks. Its journal is cleared so the next
            // failing try sees only its own entries.
            if (outcome.exception.empty()) {
                Journal().clear();
                continue;
            }
            ++refused;
            EXPECT_TRUE(outcome.exception == "EReadError" || outcome.exception == "EClassNotFound" ||
                        outcome.exception == "EPropertyError")
                << outcome.exception;
            // Survivors are taken from the form itself, so this checks consistency, not which
            // components remain.
            std::vector<std::u16string> survivors;
            for (std::size_t i = 0; i < form.ComponentCount(); ++i)
                survivors.push_back(form.Components(i)->Name());
            ExpectOnlyCompleteComponentsRemain(form, survivors);
            Journal().clear();
        }
    }
    // Ensures at least one corruption was refused, so the failure checks actually ran.
    EXPECT_GT(refused, 0);
}

}  // namespace
