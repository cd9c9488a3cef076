#pragma once
// File-name arithmetic on UTF-16 paths. Pure string work except ExpandFileName, which asks
// for the current working directory.

#include <string_view>

#include "platform/rtl/core/ustring.h"

namespace rtl {

// Replaces the extension of `path` with `extension` (which carries its own dot), or appends
// `extension` when there is none. The extension starts at the last dot of the path, provided
// no slash follows it and it is not the path's first character: a dot in a directory name
// never counts, and "dir/.name" is taken as a name that is all extension.
UnicodeString ChangeFileExt(std::u16string_view path, std::u16string_view extension);

// `path` made absolute against the current working directory, with "." and ".." segments and
// repeated slashes folded away (lexically: symbolic links are not resolved). A trailing slash
// is kept. Used to name a file in messages. If the working directory cannot be determined,
// a relative path is returned folded but still relative.
UnicodeString ExpandFileName(std::u16string_view path);

}  // namespace rtl
