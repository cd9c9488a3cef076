/*
 * Typed views of a StreamValue: each checks the stored tag and returns the field that tag fills,
 * or raises EReadError through RaiseWrongKind.
 */
#include "platform/rtl/components/stream_value.h"

#include "platform/rtl/core/exceptions.h"

namespace rtl {
namespace {

bool IsInteger(TValueType type)
{
    return type == TValueType::vaInt8 || type == TValueType::vaInt16 || type == TValueType::vaInt32;
}

[[noreturn]] void RaiseWrongKind()
{
    Raise<EReadError>(u"プロパティの値の種類が違います");
}

}  // namespace

std::int32_t StreamValue::AsInteger() const
{
    if (!IsInteger(type)) RaiseWrongKind();
    // The reader fills integer only from 8-, 16- or 32-bit reads, so the value always fits in 32
    // bits.
    return static_cast<std::int32_t>(integer);
}

long double StreamValue::AsFloat() const
{
    if (type == TValueType::vaExtended) return number;
    if (IsInteger(type)) return static_cast<long double>(integer);
    // RaiseWrongKind never returns, so no value is needed after it.
    RaiseWrongKind();
}

const UnicodeString& StreamValue::AsString() const
{
    if (type != TValueType::vaString && type != TValueType::vaWString) RaiseWrongKind();
    return text;
}

const UnicodeString& StreamValue::AsIdent() const
{
    if (type != TValueType::vaIdent) RaiseWrongKind();
    return text;
}

bool StreamValue::AsBoolean() const
{
    if (type != TValueType::vaFalse && type != TValueType::vaTrue) RaiseWrongKind();
    return type == TValueType::vaTrue;
}

const std::vector<UnicodeString>& StreamValue::AsSet() const
{
    if (type != TValueType::vaSet) RaiseWrongKind();
    return elements;
}

}  // namespace rtl
