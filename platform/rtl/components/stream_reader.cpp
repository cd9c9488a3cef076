#include "platform/rtl/components/stream_reader.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/components/byte_cursor.h"
#include "platform/rtl/components/property_path.h"
#include "platform/rtl/components/value_reader.h"

namespace rtl {
namespace {

constexpr std::uint8_t kSignature[] = {'T', 'P', 'F', '0'};
// Far deeper than any real layout; the limit keeps a hostile stream from exhausting the stack.
constexpr int kMaxNesting = 32;
// A first byte from here up would carry filer flags (inherited or inline objects, child
// positions), which this reader does not apply; no class name is that long either.
constexpr std::uint8_t kFilerFlagsMark = 0xF0;

// Events are bound to the root's published methods, with the root as the receiver.
class RootMethods final : public ReadContext {
public:
    explicit RootMethods(TComponent& root) : root_(root) {}

protected:
    std::any FindMethod(std::u16string_view name) const override
    {
        const MethodInfo* method = root_.ClassType().FindMethod(name);
        return method != nullptr ? method->bind(root_) : std::any{};
    }

private:
    TComponent& root_;
};

bool NamesClassOf(const TComponent& object, std::u16string_view class_name)
{
    for (const TClassInfo* info = &object.ClassType(); info != nullptr; info = info->Parent())
        if (SameAsciiName(info->name, class_name)) return true;
    return false;
}

class LayoutReader {
public:
    LayoutReader(ResourceBytes stream, TComponent& root) : cursor_(stream), root_(root), methods_(root) {}

    void Read()
    {
        root_.BeginLoading();
        ReadSignature();
        ReadRoot();
        // Only a stream read to its end is announced as loaded.
        root_.Loaded();
        for (TComponent* component : created_)
            component->Loaded();
    }

private:
    void ReadSignature()
    {
        const auto signature = cursor_.ReadBytes(std::size(kSignature));
        if (!std::equal(signature.begin(), signature.end(), std::begin(kSignature)))
            Raise<EReadError>(u"レイアウトの先頭に TPF0 の署名がありません");
    }

    UnicodeString ReadClassName()
    {
        if (cursor_.PeekUInt8() >= kFilerFlagsMark)
            Raise<EReadError>(u"フラグ付きのオブジェクトは読み込めません");
        return ReadShortString(cursor_);
    }

    void ReadRoot()
    {
        // The root exists already: its stored class only has to be its own or an ancestor's
        // (a layout stored for a base class of the root).
        const UnicodeString class_name = ReadClassName();
        if (!NamesClassOf(root_, class_name))
            Raise<EReadError>(FormatMessage(u"クラス %s のレイアウトは %s に適用できません",
                                            {class_name, root_.ClassName()}));
        root_.SetName(ReadShortString(cursor_));
        ReadProperties(root_);
        ReadChildren(root_, 1);
    }

    void ReadProperties(TComponent& object)
    {
        for (UnicodeString name = ReadShortString(cursor_); !name.empty(); name = ReadShortString(cursor_)) {
            const StreamValue value = ReadValue(cursor_);
            ApplyProperty(object, name, value, methods_);
        }
    }

    void ReadChildren(TComponent& parent, int depth)
    {
        while (cursor_.PeekUInt8() != 0)
            ReadChild(parent, depth);
        cursor_.ReadUInt8();
    }

    void ReadChild(TComponent& parent, int depth)
    {
        if (depth > kMaxNesting) Raise<EReadError>(u"オブジェクトの入れ子が深すぎます");
        const UnicodeString class_name = ReadClassName();
        const TClassInfo& component_class = FindComponentClass(class_name);
        UnicodeString name = ReadShortString(cursor_);
        const FieldInfo* field = CheckedField(component_class, name);

        // From here on the component exists: whatever fails frees it, and whatever was
        // created inside it, before the error leaves.
        const std::size_t first_created = created_.size();
        try {
            TComponent& component = Create(component_class);
            component.BeginLoading();
            component.SetName(std::move(name));
            component.SetParentComponent(&parent);
            if (field != nullptr) field->assign(root_, &component);
            ReadProperties(component);
            ReadChildren(component, depth + 1);
        } catch (...) {
            DiscardFrom(first_created);
            throw;
        }
    }

    // Classes a layout may create are those of the root's published fields.
    const TClassInfo& FindComponentClass(std::u16string_view class_name) const
    {
        for (const TClassInfo* info = &root_.ClassType(); info != nullptr; info = info->Parent())
            for (const FieldInfo& field : info->fields)
                if (const TClassInfo& candidate = field.field_class();
                    SameAsciiName(candidate.name, class_name))
                    return candidate;
        Raise<EClassNotFound>(FormatMessage(u"クラス %s が見つかりません", {class_name}));
    }

    // The root's field for a component of that name, after the checks that keep the field
    // pointing at a unique component of a class it can hold. Null when there is no field.
    const FieldInfo* CheckedField(const TClassInfo& component_class, std::u16string_view name) const
    {
        if (!name.empty())
            for (std::size_t i = 0; i < root_.ComponentCount(); ++i)
                if (SameAsciiName(root_.Components(i)->Name(), name))
                    Raise<EReadError>(
                        FormatMessage(u"%s という名前のコンポーネントはすでにあります", {name}));
        const FieldInfo* field = name.empty() ? nullptr : root_.ClassType().FindField(name);
        if (field != nullptr && !component_class.InheritsFrom(field->field_class()))
            Raise<EReadError>(FormatMessage(u"フィールド %s には %s のコンポーネントを入れられません",
                                            {name, component_class.name}));
        return field;
    }

    TComponent& Create(const TClassInfo& component_class)
    {
        std::unique_ptr<TComponent> instance = component_class.create ? component_class.create() : nullptr;
        if (instance == nullptr)
            Raise<EClassNotFound>(
                FormatMessage(u"クラス %s のコンポーネントは作成できません", {component_class.name}));
        TComponent& component = root_.InsertComponent(std::move(instance));
        created_.push_back(&component);
        return component;
    }

    // Frees the components created since `first`, the innermost first, and clears the
    // root's fields that referred to them.
    void DiscardFrom(std::size_t first)
    {
        while (created_.size() > first) {
            TComponent* component = created_.back();
            created_.pop_back();
            // Names are unique among the root's components, so a field of this name can only
            // refer to this one.
            if (!component->Name().empty())
                if (const FieldInfo* field = root_.ClassType().FindField(component->Name()))
                    field->assign(root_, nullptr);
            root_.RemoveComponent(*component).reset();
        }
    }

    ByteCursor cursor_;
    TComponent& root_;
    RootMethods methods_;
    std::vector<TComponent*> created_;  // in stored order
};

}  // namespace

void ReadRootComponent(ResourceBytes stream, TComponent& root)
{
    LayoutReader(stream, root).Read();
}

bool InitInheritedComponent(TComponent& instance, const TClassInfo& base)
{
    std::vector<const TClassInfo*> classes;  // from the instance's class up, base excluded
    for (const TClassInfo* info = &instance.ClassType(); info != nullptr && info != &base;
         info = info->Parent())
        classes.push_back(info);

    bool found = false;
    for (auto info = classes.rbegin(); info != classes.rend(); ++info) {
        if (const auto layout = FindResource((*info)->name)) {
            ReadRootComponent(*layout, instance);
            found = true;
        }
    }
    return found;
}

void ReadComponentResource(TComponent& instance, const TClassInfo& base)
{
    if (!InitInheritedComponent(instance, base))
        Raise<EResNotFound>(FormatMessage(u"%s リソースが見つかりません", {instance.ClassName()}));
}

}  // namespace rtl
