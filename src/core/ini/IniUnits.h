#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vexlo {

// A line's or a file's bytes seen as code units of one byte, or two for UTF-16 LE, so that
// 8-bit, UTF-8 and UTF-16 text split and parse alike. Every character the INI structure
// depends on ("[", "=", ";", blanks, line ends) is a single ASCII unit.
class IniUnits {
public:
    IniUnits(std::string_view bytes, std::size_t width) : bytes_(bytes), width_(width) {}

    std::size_t size() const { return bytes_.size() / width_; }
    char32_t at(std::size_t i) const {
        const auto low = static_cast<unsigned char>(bytes_[i * width_]);
        if (width_ == 1) {
            return low;
        }
        return static_cast<char32_t>(low |
                                     (static_cast<unsigned char>(bytes_[i * width_ + 1]) << 8));
    }
    bool isBlank(std::size_t i) const { return at(i) == ' ' || at(i) == '\t'; }
    std::string_view bytes(std::size_t begin, std::size_t end) const {
        return bytes_.substr(begin * width_, (end - begin) * width_);
    }

private:
    std::string_view bytes_;
    std::size_t width_;
};

// Splits bytes (after the byte-order mark) into lines at CRLF, LF or a lone CR, calling
// addLine(line without its end, the end's bytes); a last line without an end gets an empty one.
template <typename AddLine>
void SplitIniLines(std::string_view bytes, std::size_t width, AddLine addLine) {
    if (width == 1) {
        std::size_t start = 0;
        std::size_t nextCr = bytes.find('\r');
        std::size_t nextLf = bytes.find('\n');
        while (start < bytes.size()) {
            if (nextCr != std::string_view::npos && nextCr < start) {
                nextCr = bytes.find('\r', start);
            }
            if (nextLf != std::string_view::npos && nextLf < start) {
                nextLf = bytes.find('\n', start);
            }
            const std::size_t at = std::min(nextCr, nextLf);
            if (at == std::string_view::npos) {
                break;
            }
            const std::size_t end = (at == nextCr && nextLf == at + 1) ? at + 2 : at + 1;
            addLine(bytes.substr(start, at - start), bytes.substr(at, end - at));
            start = end;
        }
        if (start < bytes.size()) {
            addLine(bytes.substr(start), std::string_view());
        }
        return;
    }
    const IniUnits units(bytes, width);
    const std::size_t count = units.size();
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < count) {
        const char32_t c = units.at(i);
        if (c == '\r' || c == '\n') {
            std::size_t end = i + 1;
            if (c == '\r' && end < count && units.at(end) == '\n') {
                ++end;
            }
            addLine(units.bytes(start, i), units.bytes(i, end));
            start = i = end;
        } else {
            ++i;
        }
    }
    if (start < count) {
        addLine(units.bytes(start, count), std::string_view());
    }
}

}  // namespace vexlo
