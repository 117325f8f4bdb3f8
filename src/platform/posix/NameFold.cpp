/*
 * Maps each character of a UTF-8 name to a single lower-case form so that two names can be
 * compared byte for byte. FoldName walks the text, lowers ASCII letters directly, decodes every
 * other character with NextCodePoint and passes it through FoldCodePoint. FoldCodePoint knows only
 * a few fixed Unicode blocks and returns every other code point unchanged.
 */
#include "platform/posix/NameFold.h"

#include <cstddef>

#include "core/text/Utf8.h"

namespace vexlo {

namespace {

char32_t FoldCodePoint(char32_t c) {
    // Latin-1 capitals: U+00C9 becomes U+00E9. U+00D7, the multiplication sign, has no lower case
    // and stays.
    if (c >= 0xC0 && c <= 0xDE) {
        return c == 0xD7 ? c : c + 0x20;
    }
    if (c >= 0x100 && c <= 0x17F) {
        switch (c) {
            case 0x130:  // dotted capital I: Windows leaves it alone
            case 0x131:
            case 0x138:
            case 0x149:
            case 0x17F:
                return c;
            case 0x178:
                return 0xFF;
            default:
                break;
        }
        // Capitals sit on even code points, except from U+0139 to U+0148 and from U+0179 on.
        const bool capitalsOdd = (c >= 0x139 && c <= 0x148) || c >= 0x179;
        // Example: U+0100 is even and outside the odd ranges, so it becomes U+0101. U+013B is odd
        // and lies inside U+0139 to U+0148, so it becomes U+013C.
        return (c % 2 == (capitalsOdd ? 1u : 0u)) ? c + 1 : c;
    }
    if (c >= 0x386 && c <= 0x3AB) {
        if (c >= 0x391) {
            // U+0391 to U+03AB move up by 0x20 to their small letters. U+03A2 is unassigned and
            // stays.
            return c == 0x3A2 ? c : c + 0x20;
        }
        switch (c) {
            case 0x386:
                return 0x3AC;
            case 0x388:
            case 0x389:
            case 0x38A:
                return c + 0x25;
            case 0x38C:
                return 0x3CC;
            case 0x38E:
            case 0x38F:
                return c + 0x3F;
            default:
                return c;
        }
    }
    // Capital sigma U+03A3 also lands on U+03C3, so all three sigma forms compare equal.
    if (c == 0x3C2) {
        return 0x3C3;  // final sigma
    }
    if (c >= 0x400 && c <= 0x42F) {
        // U+0400 to U+040F lie 0x50 below their small forms, and U+0410 to U+042F lie 0x20 below.
        return c < 0x410 ? c + 0x50 : c + 0x20;
    }
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
        return c % 2 == 0 ? c + 1 : c;
    }
    if (c >= 0x4C1 && c <= 0x4CE) {
        return c % 2 == 1 ? c + 1 : c;
    }
    if (c >= 0xFF21 && c <= 0xFF3A) {
        return c + 0x20;
    }
    return c;
}

}  // namespace

std::string FoldName(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char byte = utf8[i];
        if (byte >= 'A' && byte <= 'Z') {
            out.push_back(static_cast<char>(byte - 'A' + 'a'));
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t c = NextCodePoint(utf8, i);
        const char32_t folded = FoldCodePoint(c);
        // A name with no foldable characters therefore comes out byte for byte as it went in.
        if (folded == c) {
            out.append(utf8.substr(start, i - start));  // also keeps invalid bytes
        } else {
            AppendUtf8(out, folded);
        }
    }
    return out;
}

// Only case is folded; no other Unicode normalization happens, so a precomposed accent and a
// decomposed one still differ.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return FoldName(a) == FoldName(b);
}

}  // namespace vexlo
