#include "platform/posix/NameFold.h"

#include <cstddef>

namespace vexlo {

namespace {

char32_t FoldCodePoint(char32_t c) {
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
        return (c % 2 == (capitalsOdd ? 1u : 0u)) ? c + 1 : c;
    }
    if (c >= 0x386 && c <= 0x3AB) {
        if (c >= 0x391) {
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
    if (c == 0x3C2) {
        return 0x3C3;  // final sigma
    }
    if (c >= 0x400 && c <= 0x42F) {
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

// Decodes one well-formed sequence of two or three bytes at text[i] (the folded letters all
// lie below U+10000); 0 when there is none.
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto continuation = [&](std::size_t k) {
        return i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    };
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1)) {
        length = 2;
        return (char32_t{lead} & 0x1F) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
    }
    if (lead == 0xEF && continuation(1) && continuation(2)) {
        length = 3;
        return (char32_t{lead} & 0x0F) << 12 |
               (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
               (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    }
    return 0;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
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
        std::size_t length = 0;
        const char32_t c = static_cast<unsigned char>(byte) >= 0x80 ? DecodeAt(utf8, i, length) : 0;
        if (c == 0) {
            out.push_back(byte);
            ++i;
            continue;
        }
        const char32_t folded = FoldCodePoint(c);
        if (folded == c) {
            out.append(utf8.substr(i, length));
        } else {
            AppendUtf8(out, folded);
        }
        i += length;
    }
    return out;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return FoldName(a) == FoldName(b);
}

}  // namespace vexlo
