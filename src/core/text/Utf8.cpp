/*
 * Encodes, decodes and checks UTF-8, and converts it to and from UTF-16 LE. NextCodePoint is the
 * only decoder, and every scan here steps through the text with it. So validation, sanitizing,
 * counting, truncation and UTF-16 output all treat a bad byte the same way: as one U+FFFD covering
 * exactly one byte. AppendUtf8 is the only encoder.
 */
#include "core/text/Utf8.h"

#include <cstdint>
#include <cstring>

namespace vexlo {

namespace {

unsigned char Byte(std::string_view text, std::size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t codePoint) {
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        codePoint = kReplacementCharacter;
    }
    // The length follows the value: U+00E9 takes two bytes (C3 A9), U+20AC three (E2 82 AC) and
    // U+1F600 four (F0 9F 98 80).
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const unsigned char lead = Byte(text, pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // Leads C0 and C1 could only start overlong two-byte forms, and leads above F4 would pass
    // U+10FFFF. These go to the invalid branch together with stray continuation bytes 80-BF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1FU;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0FU;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07U;
        minimum = 0x10000;
    } else {
        ++pos;
        return kReplacementCharacter;
    }
    // A sequence cut off by the end of the text is invalid. Only its lead byte is consumed, so the
    // bytes after it are decoded on their own.
    if (pos + length > text.size()) {
        ++pos;
        return kReplacementCharacter;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = Byte(text, pos + i);
        // For C3 28, U+FFFD comes out and the next call reads 28 as '('.
        if (!IsContinuation(next)) {
            ++pos;
            return kReplacementCharacter;
        }
        value = (value << 6) | (next & 0x3FU);
    }
    // The minimum rejects overlong forms such as E0 80 80, whose value 0 is below 0x800. The other
    // tests reject F4 90 80 80, which is above U+10FFFF, and ED A0 80, which is the surrogate
    // U+D800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += length;
    return value;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    // Most texts are ASCII: skip it eight bytes at a time.
    while (pos + 8 <= text.size()) {
        std::uint64_t word = 0;
        // memcpy reads the eight bytes with no alignment demand. The mask keeps each byte's high
        // bit, so a non-zero result means a non-ASCII byte in this chunk, and the byte loop below
        // goes on from the chunk's start.
        std::memcpy(&word, text.data() + pos, sizeof word);
        if ((word & 0x8080808080808080ULL) != 0) {
            break;
        }
        pos += 8;
    }
    while (pos < text.size()) {
        if (Byte(text, pos) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t before = pos;
        // A correctly encoded U+FFFD (EF BF BD) also decodes to kReplacementCharacter, but it
        // advances three bytes. Only an advance of one byte marks an invalid sequence.
        if (NextCodePoint(text, pos) == kReplacementCharacter && pos == before + 1) {
            return false;
        }
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    if (IsValidUtf8(text)) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t pos = 0;
    while (pos < text.size()) {
        AppendUtf8(out, NextCodePoint(text, pos));
    }
    return out;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        NextCodePoint(text, pos);
        ++count;
    }
    return count;
}

std::string_view LeadingCodePoints(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    // The loop stops at the end of the text, so a count above the number of code points returns
    // the whole text. The cut falls only between code points, so a valid sequence is never split.
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
        NextCodePoint(text, pos);
    }
    return text.substr(0, pos);
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t i) -> char32_t {
        return static_cast<char32_t>(Byte(bytes, 2 * i) | (Byte(bytes, 2 * i + 1) << 8));
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const char32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and both units are
                // consumed. A high surrogate in the last unit has no partner and falls to the lone
                // case.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
    }
    if (bytes.size() % 2 != 0) {
        AppendUtf8(out, kReplacementCharacter);
    }
    return out;
}

std::string Utf8ToUtf16Le(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    auto appendUnit = [&](char32_t unit) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>((unit >> 8) & 0xFF));
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t codePoint = NextCodePoint(text, pos);
        if (codePoint >= 0x10000) {
            // U+1F600 has offset 0xF600, which gives units D83D and DE00, written as the bytes 3D
            // D8 00 DE. Smaller code points cannot be surrogates, because NextCodePoint rejects
            // those.
            const char32_t offset = codePoint - 0x10000;
            appendUnit(0xD800 + (offset >> 10));
            appendUnit(0xDC00 + (offset & 0x3FF));
        } else {
            appendUnit(codePoint);
        }
    }
    return out;
}

}  // namespace vexlo
