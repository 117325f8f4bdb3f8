#include "core/text/CaseFold.h"

#include "core/text/Utf8.h"

namespace vexlo {

char32_t FoldCase(char32_t c) {
    if (c < 0x80) {
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 32;
    }
    if (c == 0xB5) {
        return 0x3BC;  // micro sign: its capital is Greek capital mu
    }
    if (c >= 0x100 && c <= 0x17F) {
        // Windows' upper-case table leaves dotted I, dotless i and long s alone.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) {
            return c;
        }
        if (c == 0x178) {
            return 0xFF;
        }
        // Pairs start on an even code point up to U+0137, on an odd one from U+0139 to U+0148
        // and again on an even one from U+014A; U+0179 to U+017E pair on odd ones.
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool upper = oddPairs ? (c % 2 == 1) : (c % 2 == 0);
        return upper ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) {
        return c + 32;
    }
    if (c == 0x3C2) {
        return 0x3C3;  // final sigma: its capital is Σ as well
    }
    if (c >= 0x386 && c <= 0x38F) {
        switch (c) {
            case 0x386:
                return 0x3AC;
            case 0x388:
                return 0x3AD;
            case 0x389:
                return 0x3AE;
            case 0x38A:
                return 0x3AF;
            case 0x38C:
                return 0x3CC;
            case 0x38E:
                return 0x3CD;
            case 0x38F:
                return 0x3CE;
            default:
                return c;
        }
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 32;
    }
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x4C1 && c <= 0x4CE) {
        return (c % 2 == 1) ? c + 1 : c;
    }
    if (c >= 0xFF21 && c <= 0xFF3A) {
        return c + 32;
    }
    return c;
}

std::string FoldCase(std::string_view text) {
    std::string out(text);
    std::size_t pos = 0;
    // ASCII is folded in place; the rest of the text from the first other byte on is rebuilt.
    for (; pos < out.size(); ++pos) {
        const auto byte = static_cast<unsigned char>(out[pos]);
        if (byte >= 0x80) {
            break;
        }
        if (byte >= 'A' && byte <= 'Z') {
            out[pos] = static_cast<char>(byte + 32);
        }
    }
    if (pos == out.size()) {
        return out;
    }
    out.resize(pos);
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(FoldCase(static_cast<char32_t>(byte))));
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t codePoint = NextCodePoint(text, pos);
        if (codePoint == kReplacementCharacter && pos == start + 1) {
            out.push_back(text[start]);  // keep invalid bytes as they are
        } else {
            AppendUtf8(out, FoldCase(codePoint));
        }
    }
    return out;
}

namespace {

// The folded code point at `pos`; an invalid byte stands for itself, above every code point.
char32_t NextFolded(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    const char32_t codePoint = NextCodePoint(text, pos);
    if (codePoint == kReplacementCharacter && pos == start + 1) {
        return 0x110000 + static_cast<unsigned char>(text[start]);
    }
    return FoldCase(codePoint);
}

}  // namespace

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        char32_t fa = 0;
        char32_t fb = 0;
        if (ca < 0x80 && cb < 0x80) {
            fa = FoldCase(static_cast<char32_t>(ca));
            fb = FoldCase(static_cast<char32_t>(cb));
            ++i;
            ++j;
        } else {
            fa = NextFolded(a, i);
            fb = NextFolded(b, j);
        }
        if (fa != fb) {
            return fa < fb ? -1 : 1;
        }
    }
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return 0;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return CompareIgnoreCase(a, b) == 0;
}

}  // namespace vexlo
