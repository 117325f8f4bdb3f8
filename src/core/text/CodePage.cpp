/*
 * Converts between UTF-8 and legacy code pages. A single-byte page is held as a 256-entry table
 * from byte to code point plus a reverse map, built once per page. A multi-byte page keeps the
 * platform codec, and decode and encode pass to it. Bytes a page leaves undefined decode to a
 * per-byte code point from UndefinedByte, so the reverse map can send them back.
 */
#include "core/text/CodePage.h"

#include "core/text/Utf8.h"

namespace vexlo {

namespace {

// windows-1252 bytes 0x80-0x9F; zero marks the five undefined bytes.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t UndefinedByte(unsigned byte) {
    return byte <= 0x9F ? static_cast<char32_t>(byte) : static_cast<char32_t>(0xF700 + byte);
}

}  // namespace

std::shared_ptr<const CodePage> CodePage::Windows1252() {
    // The table is built once, on the first call, and then shared by every caller.
    static const std::shared_ptr<const CodePage> instance = [] {
        std::shared_ptr<CodePage> page(new CodePage());
        page->name_ = "windows-1252";
        for (unsigned byte = 0; byte < 256; ++byte) {
            char32_t value = byte;
            if (byte >= 0x80 && byte <= 0x9F) {
                value = kWindows1252High[byte - 0x80];
                if (value == 0) {
                    value = UndefinedByte(byte);
                }
            }
            page->table_[byte] = value;
        }
        page->buildReverseTable();
        return page;
    }();
    return instance;
}

std::shared_ptr<const CodePage> CodePage::Open(CodePages& codePages, const std::string& name) {
    auto codec = codePages.open(name);
    if (!codec) {
        return nullptr;
    }
    std::shared_ptr<CodePage> page(new CodePage());
    page->name_ = name;
    if (!codec->isSingleByte()) {
        page->codec_ = std::move(codec);
        return page;
    }
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char raw = static_cast<char>(byte);
        // Each byte is decoded alone; a byte that yields nothing, U+FFFD or more than one code
        // point is counted as undefined.
        const std::string decoded = codec->toUtf8(std::string_view(&raw, 1));
        std::size_t pos = 0;
        const char32_t value =
            decoded.empty() ? kReplacementCharacter : NextCodePoint(decoded, pos);
        page->table_[byte] =
            (value == kReplacementCharacter || pos != decoded.size()) ? UndefinedByte(byte) : value;
    }
    page->buildReverseTable();
    return page;
}

void CodePage::buildReverseTable() {
    asciiCompatible_ = true;
    for (unsigned byte = 0; byte < 0x80; ++byte) {
        // Only when bytes 0x00 to 0x7F map to themselves may pure-ASCII text be copied unchanged
        // in decode, encode and isAscii.
        asciiCompatible_ = asciiCompatible_ && table_[byte] == byte;
    }
    // The first byte for a code point wins, so that duplicates cannot change a round trip of
    // defined bytes.
    for (unsigned byte = 256; byte-- > 0;) {
        // Iterating from 255 down makes the lowest byte write last for a shared code point.
        reverse_[table_[byte]] = static_cast<unsigned char>(byte);
    }
}

namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool CodePage::isAscii(std::string_view text) const {
    // Always false for pages run by a codec, even for ASCII text.
    return (codec_ == nullptr && asciiCompatible_) && IsAscii(text);
}

std::string CodePage::decode(std::string_view bytes) const {
    if (codec_) {
        return codec_->toUtf8(bytes);
    }
    if (asciiCompatible_ && IsAscii(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char raw : bytes) {
        const auto byte = static_cast<unsigned char>(raw);
        // Bytes that map to themselves are copied directly; every other byte, undefined ones
        // included, is written as the UTF-8 of its table value.
        if (byte < 0x80 && table_[byte] == byte) {
            out.push_back(raw);
        } else {
            AppendUtf8(out, table_[byte]);
        }
    }
    return out;
}

bool CodePage::encode(std::string_view utf8, std::string& bytes) const {
    bytes.clear();
    if (codec_) {
        // Invalid UTF-8 is refused before the codec sees it.
        return IsValidUtf8(utf8) && codec_->fromUtf8(utf8, bytes);
    }
    if (asciiCompatible_ && IsAscii(utf8)) {
        bytes.assign(utf8);
        return true;
    }
    bytes.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        // An ASCII character is copied only if the page maps that byte to itself; otherwise it
        // goes through the reverse lookup like any other code point.
        if (lead < 0x80 && table_[lead] == lead) {
            bytes.push_back(utf8[pos]);
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t codePoint = NextCodePoint(utf8, pos);
        if (codePoint == kReplacementCharacter && pos == start + 1) {
            return false;  // not UTF-8
        }
        const auto found = reverse_.find(codePoint);
        // A code point with no byte fails the whole encode, leaving the bytes written so far in
        // `bytes`.
        if (found == reverse_.end()) {
            return false;
        }
        bytes.push_back(static_cast<char>(found->second));
    }
    return true;
}

}  // namespace vexlo
