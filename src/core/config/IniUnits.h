#pragma once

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

}  // namespace vexlo
