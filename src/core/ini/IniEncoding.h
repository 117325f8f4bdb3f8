#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/text/CodePage.h"

namespace vexlo {

enum class IniEncoding { Ansi, Utf8, Utf8Bom, Utf16LeBom };

// The byte-order mark that, at the start of a value in an 8-bit file, says the value holds
// UTF-8 text.
inline constexpr std::string_view kUtf8ValueMark = "\xEF\xBB\xBF";

// Finds the encoding of a file's bytes. UTF-16 LE and UTF-8 are known by their byte-order
// marks; a file without one is UTF-8 when it is valid UTF-8, holds non-ASCII bytes and no
// value starts with the UTF-8 value mark; otherwise it is in the 8-bit code page.
IniEncoding DetectIniEncoding(std::string_view bytes);

// UTF-16 BE files are read and written as UTF-16 LE with their bytes swapped: a file that
// starts with the big-endian mark (FE FF).
inline bool IsUtf16BigEndian(std::string_view bytes) {
    return bytes.starts_with("\xFE\xFF");
}
// Swaps the two bytes of every UTF-16 code unit; a stray last byte stays.
void SwapUtf16ByteOrder(std::string& bytes);

// Length of the byte-order mark that starts a file in this encoding.
std::size_t BomLength(IniEncoding encoding);

// A whole text file's bytes as UTF-8, decoded as an INI file's would be: by its byte-order
// mark (UTF-8, UTF-16 in either order), as UTF-8 when it is, else in the 8-bit code page.
std::string DecodeFileText(std::string bytes, const CodePage& ansi);

// Converts the parts of lines between a file's encoding and UTF-8.
class IniTextCodec {
public:
    IniTextCodec(IniEncoding encoding, std::shared_ptr<const CodePage> ansi);

    IniEncoding encoding() const { return encoding_; }
    const CodePage& ansi() const { return *ansi_; }
    // Bytes per code unit: 2 for UTF-16, 1 otherwise.
    std::size_t unitWidth() const { return encoding_ == IniEncoding::Utf16LeBom ? 2 : 1; }

    // Decodes a section name, a key name or a whole line.
    std::string decodeText(std::string_view raw) const;
    // Decodes a value; in an 8-bit file a value that starts with the UTF-8 value mark (after an
    // opening quote, if any) is read as UTF-8 and the mark is dropped.
    std::string decodeValue(std::string_view raw) const;

    // True when decodeValue() would give the bytes themselves.
    bool decodesAsItIs(std::string_view raw) const;
    // Encodes a name; false when the file's encoding cannot hold one of its characters.
    bool encodeText(std::string_view text, std::string& raw) const;
    // Encodes a value; in an 8-bit file a value the code page cannot hold is written as UTF-8
    // behind the value mark (after an opening quote, if any).
    std::string encodeValue(std::string_view text) const;
    // The same, appended to `raw`.
    void appendValue(std::string_view text, std::string& raw) const;
    // Encodes ASCII text such as "=", "[" or a line end.
    std::string encodeAscii(std::string_view ascii) const;

private:
    IniEncoding encoding_;
    std::shared_ptr<const CodePage> ansi_;
};

}  // namespace vexlo
