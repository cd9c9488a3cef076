/*
 * Works on UTF-16 path text lexically: ChangeFileExt swaps extensions, and ExpandFileName joins a
 * relative path to the working directory before FoldSegments collapses dot segments and repeated
 * slashes.
 */
#include "platform/rtl/core/file_names.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace rtl {
namespace {

UnicodeString CurrentDirectory()
{
    // getcwd fails with ERANGE while the buffer is too small, so the buffer doubles from 256 until
    // it fits; any other failure gives an empty name.
    std::string buffer(256, '\0');
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr) {
            // Drops the unused tail after the terminator getcwd wrote.
            buffer.resize(buffer.find('\0'));
            return FromSystemBytes(buffer);
        }
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
}

// Folds "." and ".." segments and repeated slashes. ".." at the root stays at the root; in a
// relative path that has nothing left to climb out of, it is kept.
UnicodeString FoldSegments(std::u16string_view path)
{
    const bool absolute = !path.empty() && path.front() == u'/';
    const bool trailing_slash = path.size() > 1 && path.back() == u'/';

    std::vector<std::u16string_view> kept;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'/', start);
        if (end == std::u16string_view::npos) end = path.size();
        const std::u16string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == u".") {
            // nothing to keep
        } else if (segment == u"..") {
            // For example "/a/./b//../c/" folds to "/a/c/", and the relative "a/../.." to "..".
            if (!kept.empty() && kept.back() != u"..") {
                kept.pop_back();
            } else if (!absolute) {
                kept.push_back(segment);
            }
        } else {
            kept.push_back(segment);
        }
        start = end + 1;
    }

    UnicodeString folded = absolute ? u"/" : u"";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) folded += u'/';
        folded += kept[i];
    }
    if (trailing_slash && !kept.empty()) folded += u'/';
    // A path that folds away entirely, such as "a/..", becomes ".".
    if (folded.empty()) folded = u".";
    return folded;
}

}  // namespace

UnicodeString ChangeFileExt(std::u16string_view path, std::u16string_view extension)
{
    // Only the last dot or slash is considered: it starts an extension only if it is a dot not at
    // position zero, so ".profile" gets the extension appended.
    const std::size_t last = path.find_last_of(u"./");
    const bool has_extension = last != std::u16string_view::npos && last != 0 && path[last] == u'.';
    UnicodeString result(has_extension ? path.substr(0, last) : path);
    result += extension;
    return result;
}

UnicodeString ExpandFileName(std::u16string_view path)
{
    // Absolute paths never consult the working directory.
    if (!path.empty() && path.front() == u'/') return FoldSegments(path);
    const UnicodeString directory = CurrentDirectory();
    if (directory.empty()) return FoldSegments(path);
    if (path.empty()) return FoldSegments(directory);
    return FoldSegments(directory + u"/" + UnicodeString(path));
}

}  // namespace rtl
