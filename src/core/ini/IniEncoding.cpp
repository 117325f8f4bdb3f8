/*
 * Works out how an INI file's bytes are encoded and converts its pieces between that encoding and
 * UTF-8. DetectIniEncoding picks one of four encodings from byte-order marks and a scan of the
 * bytes. Big-endian UTF-16 is swapped to little-endian before detection, so only the LE form is
 * ever decoded. IniTextCodec then decodes and encodes names, values and lines by that one
 * encoding. In 8-bit files it lets values the code page cannot hold travel as UTF-8 behind
 * kUtf8ValueMark; encodeValue adds the mark and decodeValue strips it.
 */
#include "core/ini/IniEncoding.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "core/text/Utf8.h"

namespace vexlo {

namespace {

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// Length of an opening quote that stands before the value mark, when the value carries one.
std::optional<std::size_t> ValueMarkOffset(std::string_view raw) {
    // The mark may follow one opening quote of either kind. The result is 1 or 0, the number of
    // quote bytes to keep in front of the text.
    std::size_t offset = (!raw.empty() && IsQuote(raw.front())) ? 1 : 0;
    if (raw.substr(offset, kUtf8ValueMark.size()) == kUtf8ValueMark) {
        return offset;
    }
    return std::nullopt;
}

// True when some line's value (the text after the first "=", blanks skipped) starts with the
// UTF-8 value mark.
bool HasMarkedValue(std::string_view bytes) {
    // Lines are split at each CR or LF, so a CRLF yields an empty line with no "=", which is
    // passed over. Only the first "=" of a line starts its value.
    std::size_t lineStart = 0;
    while (lineStart < bytes.size()) {
        std::size_t lineEnd = bytes.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = bytes.size();
        }
        const std::string_view line = bytes.substr(lineStart, lineEnd - lineStart);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            std::size_t valueStart = line.find_first_not_of(" \t", equals + 1);
            if (valueStart != std::string_view::npos &&
                ValueMarkOffset(line.substr(valueStart)).has_value()) {
                return true;
            }
        }
        lineStart = lineEnd + 1;
    }
    return false;
}

}  // namespace

IniEncoding DetectIniEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return IniEncoding::Utf16LeBom;
    }
    if (bytes.starts_with(kUtf8ValueMark)) {
        return IniEncoding::Utf8Bom;
    }
    bool hasNonAscii = false;
    std::size_t pos = 0;
    // Eight bytes are tested at a time: any byte with its high bit set makes the masked word
    // non-zero. memcpy reads the word with no alignment need, and the byte loop covers the last
    // size % 8 bytes.
    for (; pos + 8 <= bytes.size() && !hasNonAscii; pos += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + pos, sizeof word);
        hasNonAscii = (word & 0x8080808080808080ULL) != 0;
    }
    for (; pos < bytes.size() && !hasNonAscii; ++pos) {
        hasNonAscii = static_cast<unsigned char>(bytes[pos]) >= 0x80;
    }
    // A file of ASCII bytes only is Ansi. A value starting with the mark is the form encodeValue
    // writes in an 8-bit file, so such a file stays Ansi and decodeValue drops the marks.
    if (hasNonAscii && IsValidUtf8(bytes) && !HasMarkedValue(bytes)) {
        return IniEncoding::Utf8;
    }
    return IniEncoding::Ansi;
}

// Stops before an odd last byte: for 5 bytes, pairs 0-1 and 2-3 swap and byte 4 stays.
void SwapUtf16ByteOrder(std::string& bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::swap(bytes[i], bytes[i + 1]);
    }
}

std::size_t BomLength(IniEncoding encoding) {
    switch (encoding) {
        case IniEncoding::Utf16LeBom:
            return 2;
        case IniEncoding::Utf8Bom:
            return 3;
        case IniEncoding::Ansi:
        case IniEncoding::Utf8:
            return 0;
    }
    return 0;
}

std::string DecodeFileText(std::string bytes, const CodePage& ansi) {
    if (IsUtf16BigEndian(bytes)) {
        SwapUtf16ByteOrder(bytes);
    }
    const IniEncoding encoding = DetectIniEncoding(bytes);
    // The caller's code page outlives the codec: an owner-less pointer to it.
    const IniTextCodec codec(
        encoding, std::shared_ptr<const CodePage>(std::shared_ptr<const CodePage>(), &ansi));
    return codec.decodeText(std::string_view(bytes).substr(BomLength(encoding)));
}

IniTextCodec::IniTextCodec(IniEncoding encoding, std::shared_ptr<const CodePage> ansi)
    : encoding_(encoding), ansi_(std::move(ansi)) {}

std::string IniTextCodec::decodeText(std::string_view raw) const {
    switch (encoding_) {
        case IniEncoding::Ansi:
            return ansi_->decode(raw);
        case IniEncoding::Utf8:
        case IniEncoding::Utf8Bom:
            return SanitizeUtf8(raw);
        case IniEncoding::Utf16LeBom:
            return Utf16LeToUtf8(raw);
    }
    return {};
}

// Ansi bytes count as their own text only when all ASCII. UTF-16 always answers false, so its text
// is always decoded.
bool IniTextCodec::decodesAsItIs(std::string_view raw) const {
    switch (encoding_) {
        case IniEncoding::Ansi:
            return ansi_->isAscii(raw);
        case IniEncoding::Utf8:
        case IniEncoding::Utf8Bom:
            return IsValidUtf8(raw);
        case IniEncoding::Utf16LeBom:
            return false;
    }
    return false;
}

std::string IniTextCodec::decodeValue(std::string_view raw) const {
    if (encoding_ == IniEncoding::Ansi) {
        // Example: the 8-bit bytes quote, mark, héllo, quote become quote, héllo, quote. The quote
        // byte is copied, the mark dropped, and the rest read as UTF-8 rather than in the code
        // page.
        if (const auto offset = ValueMarkOffset(raw)) {
            const std::string utf8 = SanitizeUtf8(raw.substr(*offset + kUtf8ValueMark.size()));
            std::string text;
            text.reserve(*offset + utf8.size());
            text.append(raw.data(), *offset);
            text.append(utf8);
            return text;
        }
    }
    return decodeText(raw);
}

bool IniTextCodec::encodeText(std::string_view text, std::string& raw) const {
    switch (encoding_) {
        case IniEncoding::Ansi:
            return ansi_->encode(text, raw);
        case IniEncoding::Utf8:
        case IniEncoding::Utf8Bom:
            raw = SanitizeUtf8(text);
            return true;
        case IniEncoding::Utf16LeBom:
            raw = Utf8ToUtf16Le(text);
            return true;
    }
    return false;
}

std::string IniTextCodec::encodeValue(std::string_view text) const {
    std::string raw;
    if (encodeText(text, raw)) {
        return raw;
    }
    // Reached only in an 8-bit file whose code page cannot hold the text, since the other branches
    // of encodeText return true. An opening quote stays in front, and the rest follows the mark in
    // the form decodeValue reads back.
    const std::size_t offset = (!text.empty() && IsQuote(text.front())) ? 1 : 0;
    const std::string utf8 = SanitizeUtf8(text.substr(offset));
    std::string marked;
    marked.reserve(offset + kUtf8ValueMark.size() + utf8.size());
    marked.append(text.data(), offset);
    marked.append(kUtf8ValueMark.data(), kUtf8ValueMark.size());
    marked.append(utf8);
    return marked;
}

void IniTextCodec::appendValue(std::string_view text, std::string& raw) const {
    // Valid UTF-8 in a UTF-8 file, or ASCII in an 8-bit one, is appended as it stands. UTF-16
    // always goes through encodeValue.
    if (encoding_ != IniEncoding::Utf16LeBom && IsValidUtf8(text) &&
        (encoding_ != IniEncoding::Ansi || ansi_->isAscii(text))) {
        raw.append(text);
        return;
    }
    raw += encodeValue(text);
}

std::string IniTextCodec::encodeAscii(std::string_view ascii) const {
    if (encoding_ != IniEncoding::Utf16LeBom) {
        return std::string(ascii);
    }
    std::string raw;
    raw.reserve(ascii.size() * 2);
    // Each ASCII byte becomes a UTF-16 LE unit with a zero high byte, so CR LF gives 0D 00 0A 00.
    for (const char c : ascii) {
        raw.push_back(c);
        raw.push_back('\0');
    }
    return raw;
}

}  // namespace vexlo
