/*
 * Reads a registry file in Wine's text format. load checks the header line and keeps the whole
 * text. It then makes one pass that records, for each "[key]" line, the byte range of the lines up
 * to the next key line and whether a "#link" line falls in that range. Each lookup folds the path
 * with KeyIndex to find a range, and ForEachValue walks that range's value lines. DecodeValue then
 * turns the text after "=" into a RegistryValue using Unescape, ParseTypeTag and ParseHexBytes, so
 * every query parses its key's lines again. The stored ranges are offsets into text_ and hold only
 * for the text that load kept.
 */
#include "platform/posix/WineRegistryFile.h"

#include <cstdint>

#include "core/text/CaseFold.h"
#include "core/text/Utf8.h"

namespace vexlo {

namespace {

// The header must be followed by "\n", "\r" or the end of the text; a longer first line is
// refused.
constexpr std::string_view kHeader = "WINE REGISTRY Version 2";

// Gives 0 to 15 for a hex digit and -1 for anything else; callers end a digit run at the first -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// UTF-8 text put together from UTF-16 code units, which may come as surrogate pairs.
class TextBuilder {
public:
    // A high surrogate is held until the next unit arrives. For example, D83D then DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A second high surrogate or a plain unit first
    // turns the held one into the replacement character, and so does a low surrogate with nothing
    // held.
    void unit(std::uint32_t u) {
        if (u >= 0xD800 && u <= 0xDBFF) {
            flush();
            high_ = u;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            // Zero can mark "nothing held" because every held value is at least 0xD800.
            if (high_ != 0) {
                AppendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00));
                high_ = 0;
            } else {
                AppendUtf8(out_, kReplacementCharacter);
            }
        } else {
            flush();
            AppendUtf8(out_, u);
        }
    }

    // Flushes first so that a trailing unpaired high surrogate still shows as a replacement
    // character; the buffer is moved out, so one builder serves one string.
    std::string take() {
        flush();
        return std::move(out_);
    }

private:
    // A high surrogate that no low one follows stands for nothing.
    void flush() {
        if (high_ != 0) {
            AppendUtf8(out_, kReplacementCharacter);
            high_ = 0;
        }
    }

    std::string out_;
    std::uint32_t high_ = 0;
};

// Decodes a string as Wine writes it, from text[pos] (just after the opening delimiter) to the
// closing `delimiter`; pos ends after it. Nothing when the line ends first.
std::optional<std::string> Unescape(std::string_view text, std::size_t& pos, char delimiter) {
    TextBuilder out;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == delimiter) {
            ++pos;
            return out.take();
        }
        // A raw newline before the closing delimiter means the string is unterminated, because a
        // quoted string never spans lines.
        if (c == '\n') {
            return std::nullopt;
        }
        if (c != '\\') {
            out.unit(NextCodePoint(text, pos));
            continue;
        }
        // A backslash at the very end of the text or before a newline cannot start an escape, so
        // the whole string is refused.
        if (pos + 1 >= text.size() || text[pos + 1] == '\n') {
            return std::nullopt;
        }
        const char e = text[pos + 1];
        pos += 2;
        switch (e) {
            case 'a':
                out.unit('\a');
                break;
            case 'b':
                out.unit('\b');
                break;
            case 'e':
                out.unit(0x1B);
                break;
            case 'f':
                out.unit('\f');
                break;
            case 'n':
                out.unit('\n');
                break;
            case 'r':
                out.unit('\r');
                break;
            case 't':
                out.unit('\t');
                break;
            case 'v':
                out.unit('\v');
                break;
            // Up to four hex digits make one UTF-16 unit. "\x41g" stops at 'g' and gives 'A', and
            // "\xD83D\xDE00" is paired by TextBuilder. A bare "\x" with no digits gives a literal
            // 'x'.
            case 'x': {
                std::uint32_t value = 0;
                int digits = 0;
                for (; digits < 4 && pos < text.size() && HexDigit(text[pos]) >= 0; ++digits) {
                    value = value * 16 + static_cast<std::uint32_t>(HexDigit(text[pos++]));
                }
                out.unit(digits == 0 ? std::uint32_t{'x'} : value);
                break;
            }
            default:
                // Up to three octal digits, the first being e itself. For example, "\101" gives
                // 1*64 + 0*8 + 1 = 65, which is 'A'.
                if (e >= '0' && e <= '7') {
                    std::uint32_t value = static_cast<std::uint32_t>(e - '0');
                    for (int digits = 1;
                         digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7';
                         ++digits) {
                        value = value * 8 + static_cast<std::uint32_t>(text[pos++] - '0');
                    }
                    out.unit(value);
                } else {
                    // Any other character stands for itself ("\\", "\"", "\]").
                    --pos;
                    out.unit(NextCodePoint(text, pos));
                }
                break;
        }
    }
    // The text ran out without the closing delimiter.
    return std::nullopt;
}

// A string value ends at its first NUL, as Windows reads it.
std::string CutAtNul(std::string text) {
    // An octal escape such as "\0" can put a NUL inside the decoded text; "a\0b" becomes "a".
    if (const auto nul = text.find('\0'); nul != std::string::npos) {
        text.resize(nul);
    }
    return text;
}

// "hex:01,02,\<newline>  03" as bytes; nothing when something else is in the way.
std::optional<std::string> ParseHexBytes(std::string_view data) {
    // Commas, blanks, line ends and backslashes are separators in any number, so continued lines
    // pass through unchanged. Each run of one or two hex digits is one byte: "1" gives 0x01, while
    // "abc" or a stray 'g' refuses the whole value. Empty data gives no bytes rather than nothing.
    std::string bytes;
    std::size_t pos = 0;
    while (pos < data.size()) {
        const char c = data[pos];
        if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\\') {
            ++pos;
            continue;
        }
        int value = 0;
        int digits = 0;
        for (; pos < data.size() && HexDigit(data[pos]) >= 0; ++pos, ++digits) {
            if (digits < 2) {  // a longer run is refused below; its value must not overflow
                value = value * 16 + HexDigit(data[pos]);
            }
        }
        if (digits == 0 || digits > 2) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// Up to the first NUL unit; a trailing odd byte is dropped.
std::string DecodeUtf16Le(std::string_view bytes) {
    // Moves two bytes at a time and stops at a 00 00 pair on an even offset. For example, 41 00 42
    // 00 00 00 43 00 gives end = 4 and decodes to "AB".
    std::size_t end = 0;
    while (end + 1 < bytes.size() && (bytes[end] != '\0' || bytes[end + 1] != '\0')) {
        end += 2;
    }
    return Utf16LeToUtf8(bytes.substr(0, end));
}

// Reads "(<hex>):" after a "str" or "hex" tag; pos ends after the colon.
std::optional<std::uint32_t> ParseTypeTag(std::string_view data, std::size_t& pos) {
    // "hex(7):" gives 7, "str(2):" gives 2 and a plain "hex:" gives 3. "str:" also gives 3, which
    // the string branch then refuses.
    if (pos < data.size() && data[pos] == ':') {
        ++pos;
        return 3;  // plain "hex:" is binary
    }
    if (pos >= data.size() || data[pos] != '(') {
        return std::nullopt;
    }
    ++pos;
    std::uint32_t type = 0;
    int digits = 0;
    for (; pos < data.size() && HexDigit(data[pos]) >= 0; ++pos, ++digits) {
        type = type * 16 + static_cast<std::uint32_t>(HexDigit(data[pos]));
    }
    // More than eight digits could wrap the 32-bit type, so such a tag is refused; the tag must
    // end in "):".
    if (digits == 0 || digits > 8 || pos + 1 >= data.size() || data[pos] != ')' ||
        data[pos + 1] != ':') {
        return std::nullopt;
    }
    pos += 2;
    return type;
}

// The form is chosen by prefix: a quoted string or str(1) gives String, str(2) gives ExpandString,
// and "dword:" gives Dword. hex(1) or hex(2) gives UTF-16 text and hex(4) gives Dword. Every other
// form, including binary "hex:", is missing.
std::optional<RegistryValue> DecodeValue(std::string_view data) {
    std::size_t pos = 0;
    if (data.starts_with('"')) {
        pos = 1;
        auto text = Unescape(data, pos, '"');
        if (!text) {
            return std::nullopt;
        }
        return RegistryValue{RegistryValueType::String, CutAtNul(std::move(*text))};
    }
    if (data.starts_with("str")) {
        pos = 3;
        const auto type = ParseTypeTag(data, pos);
        // Only types 1 and 2 are strings, and the quote must follow the colon directly.
        if (!type || (*type != 1 && *type != 2) || pos >= data.size() || data[pos] != '"') {
            return std::nullopt;
        }
        ++pos;
        auto text = Unescape(data, pos, '"');
        if (!text) {
            return std::nullopt;
        }
        return RegistryValue{
            *type == 2 ? RegistryValueType::ExpandString : RegistryValueType::String,
            CutAtNul(std::move(*text))};
    }
    if (data.starts_with("dword:")) {
        std::uint32_t value = 0;
        int digits = 0;
        // "dword:0000002a" reads as 42 and is carried as the decimal text "42".
        for (pos = 6; pos < data.size() && HexDigit(data[pos]) >= 0; ++pos, ++digits) {
            value = value * 16 + static_cast<std::uint32_t>(HexDigit(data[pos]));
        }
        if (digits == 0 || digits > 8) {
            return std::nullopt;
        }
        return RegistryValue{RegistryValueType::Dword, std::to_string(value)};
    }
    if (data.starts_with("hex")) {
        pos = 3;
        const auto type = ParseTypeTag(data, pos);
        if (!type || (*type != 1 && *type != 2 && *type != 4)) {
            return std::nullopt;
        }
        const auto bytes = ParseHexBytes(data.substr(pos));
        if (!bytes) {
            return std::nullopt;
        }
        // A hex(4) value needs exactly four little-endian bytes. For 2a,00,00,00 the loop runs
        // from i = 3 down to 0 and ends with value 42.
        if (*type == 4) {
            if (bytes->size() != 4) {
                return std::nullopt;
            }
            std::uint32_t value = 0;
            for (std::size_t i = 4; i-- > 0;) {
                value = (value << 8) | static_cast<unsigned char>((*bytes)[i]);
            }
            return RegistryValue{RegistryValueType::Dword, std::to_string(value)};
        }
        return RegistryValue{
            *type == 2 ? RegistryValueType::ExpandString : RegistryValueType::String,
            DecodeUtf16Le(*bytes)};
    }
    return std::nullopt;
}

// Strips CR, blanks and tabs so that a continuation "\" is still the last character on CRLF or
// padded lines.
std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

// Calls visit(name, data) for each value line of text[begin, end), in order, until it returns
// false. `data` is the text after "=", with the continuation lines of a hex value.
template <typename Visit>
void ForEachValue(std::string_view text, std::size_t begin, std::size_t end, Visit&& visit) {
    // pos may step one past end after the last line, which the loop condition allows.
    std::size_t pos = begin;
    while (pos < end) {
        const std::size_t lineBegin = pos;
        std::size_t lineEnd = text.find('\n', pos);
        // The range is capped at end so that lines of the next key are never read.
        if (lineEnd == std::string_view::npos || lineEnd > end) {
            lineEnd = end;
        }
        pos = lineEnd + 1;
        const std::string_view line = text.substr(lineBegin, lineEnd - lineBegin);
        // Blank lines, "#link" lines and any line not opening with a quote or "@" are skipped.
        if (line.empty() || (line[0] != '"' && line[0] != '@')) {
            continue;
        }
        std::size_t at = 1;
        // "@" is the default value and gets an empty name. at starts at 1, after the "@" or the
        // opening quote.
        std::optional<std::string> name =
            line[0] == '@' ? std::optional<std::string>("") : Unescape(line, at, '"');
        if (!name) {
            continue;
        }
        // Blanks are allowed on both sides of "=".
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        if (at >= line.size() || line[at] != '=') {
            continue;
        }
        ++at;
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        std::size_t dataEnd = lineEnd;
        if (line.substr(at).starts_with("hex")) {
            // A long hex value goes on over lines that end in "\".
            std::string_view last = TrimLineEnd(line);
            // Takes whole following lines while the previous one ends in "\" and the key's range
            // lasts. dataEnd moves to the end of the last line taken, and the raw text between is
            // left for ParseHexBytes to skip.
            while (last.ends_with('\\') && pos < end) {
                std::size_t nextEnd = text.find('\n', pos);
                if (nextEnd == std::string_view::npos || nextEnd > end) {
                    nextEnd = end;
                }
                last = TrimLineEnd(text.substr(pos, nextEnd - pos));
                dataEnd = nextEnd;
                pos = nextEnd + 1;
            }
        }
        // data starts after the blanks following "=" and may keep a trailing CR; visit returning
        // false ends the walk.
        if (!visit(*name, text.substr(lineBegin + at, dataEnd - lineBegin - at))) {
            return;
        }
    }
}

}  // namespace

// Splits on "\" and drops empty components, joining the rest folded by FoldCase. For example,
// "\Software\\Wine\" has the components "", "Software", "", "Wine" and "", and keeps only the two
// named ones. The "<=" bound lets the last component, after the final backslash, be handled.
std::string WineRegistryFile::KeyIndex(std::string_view keyPath) {
    std::string index;
    std::size_t start = 0;
    while (start <= keyPath.size()) {
        auto end = keyPath.find('\\', start);
        if (end == std::string_view::npos) {
            end = keyPath.size();
        }
        if (end > start) {
            if (!index.empty()) {
                index += '\\';
            }
            index += FoldCase(keyPath.substr(start, end - start));
        }
        start = end + 1;
    }
    return index;
}

void WineRegistryFile::clear() {
    text_.clear();
    keys_.clear();
}

bool WineRegistryFile::load(std::string text) {
    // Clearing first makes a refused text leave no keys and drops the offsets into the old text.
    clear();
    const std::string_view view = text;
    if (!view.starts_with(kHeader) ||
        (view.size() > kHeader.size() && view[kHeader.size()] != '\n' &&
         view[kHeader.size()] != '\r')) {
        return false;
    }
    // The text is stored only after the header check; every Key offset points into text_.
    text_ = std::move(text);
    const std::string_view all = text_;
    Key* current = nullptr;
    // Skips the header line; a text that is only the header loads with no keys.
    std::size_t pos = all.find('\n');
    pos = pos == std::string_view::npos ? all.size() : pos + 1;
    while (pos < all.size()) {
        const std::size_t lineBegin = pos;
        std::size_t lineEnd = all.find('\n', pos);
        if (lineEnd == std::string_view::npos) {
            lineEnd = all.size();
        }
        pos = lineEnd == all.size() ? lineEnd : lineEnd + 1;
        const std::string_view line = all.substr(lineBegin, lineEnd - lineBegin);
        // A key line closes the previous key's range at this line's start, so each range excludes
        // the next key line.
        if (line.starts_with('[')) {
            if (current != nullptr) {
                current->end = lineBegin;
            }
            current = nullptr;
            std::size_t at = 1;
            // The name ends at the first unescaped "]", and text after it on the line is ignored.
            if (const auto name = Unescape(line, at, ']')) {
                // begin and end both start at the next line. When the folded path is already
                // indexed, the first occurrence is kept and current stays null, so the duplicate's
                // lines belong to no key. An unreadable name leaves current null in the same way.
                const auto [it, added] = keys_.try_emplace(KeyIndex(*name), Key{pos, pos, false});
                if (added) {
                    current = &it->second;
                }
            }
        } else if (current != nullptr && line.starts_with("#link")) {
            current->link = true;
        }
    }
    // The last key runs to the end of the text.
    if (current != nullptr) {
        current->end = all.size();
    }
    return true;
}

const WineRegistryFile::Key* WineRegistryFile::find(std::string_view keyPath) const {
    const auto it = keys_.find(KeyIndex(keyPath));
    return it == keys_.end() ? nullptr : &it->second;
}

bool WineRegistryFile::hasKey(std::string_view keyPath) const {
    return find(keyPath) != nullptr;
}

// The first line whose folded name matches settles the result. If that line does not decode, the
// answer is nothing, even when a later line of the same name would decode. An empty valueName
// matches "@".
std::optional<RegistryValue> WineRegistryFile::value(std::string_view keyPath,
                                                     std::string_view valueName) const {
    const Key* key = find(keyPath);
    if (key == nullptr) {
        return std::nullopt;
    }
    const std::string wanted = FoldCase(valueName);
    std::optional<RegistryValue> result;
    ForEachValue(text_, key->begin, key->end, [&](const std::string& name, std::string_view data) {
        if (FoldCase(name) != wanted) {
            return true;
        }
        result = DecodeValue(data);
        return false;
    });
    return result;
}

std::vector<WineRegistryFile::NamedValue> WineRegistryFile::values(std::string_view keyPath) const {
    std::vector<NamedValue> result;
    const Key* key = find(keyPath);
    if (key == nullptr) {
        return result;
    }
    // Lines that do not decode are left out, and each name is moved out of the walk's temporary
    // string.
    ForEachValue(text_, key->begin, key->end, [&](std::string& name, std::string_view data) {
        if (auto value = DecodeValue(data)) {
            result.emplace_back(std::move(name), std::move(*value));
        }
        return true;
    });
    return result;
}

std::optional<std::string> WineRegistryFile::linkTarget(std::string_view keyPath) const {
    const Key* key = find(keyPath);
    if (key == nullptr || !key->link) {
        return std::nullopt;
    }
    std::optional<std::string> target;
    // Only the first line named SymbolicLinkValue is looked at. It counts only as hex(6), decoded
    // as UTF-16 up to the first NUL, and is otherwise nothing. pos = 3 skips "hex", and the tag is
    // only parsed when that prefix is present.
    ForEachValue(text_, key->begin, key->end, [&](const std::string& name, std::string_view data) {
        if (FoldCase(name) != "symboliclinkvalue") {
            return true;
        }
        std::size_t pos = 3;
        if (data.starts_with("hex") && ParseTypeTag(data, pos) == 6u) {
            if (const auto bytes = ParseHexBytes(data.substr(pos))) {
                target = DecodeUtf16Le(*bytes);
            }
        }
        return false;
    });
    return target;
}

}  // namespace vexlo
