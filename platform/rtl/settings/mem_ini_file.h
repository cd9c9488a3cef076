#pragma once
// A settings file held whole in memory: loaded when the object is created, written back whole
// by UpdateFile.

#include "platform/rtl/settings/custom_ini_file.h"
#include "platform/rtl/settings/ini_document.h"

namespace rtl {

class TMemIniFile : public TCustomIniFile {
public:
    // Loads the file at `file_name`. Nothing there, or a directory, gives an empty object and no
    // error; a file that cannot be opened or read raises EFOpenError.
    explicit TMemIniFile(UnicodeString file_name);
    ~TMemIniFile() override;

    UnicodeString ReadString(std::u16string_view section, std::u16string_view ident,
                             std::u16string_view default_value) const override;
    void WriteString(std::u16string_view section, std::u16string_view ident,
                     std::u16string_view value) override;

    // Rewrites the file: every section, its lines and one empty line, LF-ended, with the mark
    // of the encoding that was read (UTF-8 when none was). Raises EFCreateError or EWriteError.
    void UpdateFile() override;

    // The encoding of the file that was read; None when no file was read.
    ini::TextEncoding Encoding() const { return document_.encoding; }

protected:
    // Drops what is held, so that nothing of it outlives a release.
    void Clear();

private:
    ini::IniDocument document_;
    std::size_t loaded_bytes_ = 0;  // the size of the file that was read
};

}  // namespace rtl
