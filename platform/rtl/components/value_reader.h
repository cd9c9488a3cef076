#pragma once
// The pieces of the component stream form below the object level: short names and the
// tagged property values.

#include "platform/rtl/components/byte_cursor.h"
#include "platform/rtl/components/stream_value.h"
#include "platform/rtl/core/ustring.h"

namespace rtl {

// A length byte and that many 8-bit characters, each taken as one code unit (Latin-1).
UnicodeString ReadShortString(ByteCursor& cursor);

// A value tag and the value that follows it; EReadError for a tag this reader does not know.
StreamValue ReadValue(ByteCursor& cursor);

}  // namespace rtl
