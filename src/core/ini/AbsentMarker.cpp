#include "core/ini/AbsentMarker.h"

#include <random>

#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

std::string& Marker() {
    static std::string marker = MakeAbsentMarker(std::random_device{}());
    return marker;
}

}  // namespace

std::string MakeAbsentMarker(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> number(0, 999999);
    std::string marker;
    for (int i = 0; i < 6; ++i) {
        marker.push_back(static_cast<char>('A' + letter(random)));
    }
    const std::string digits = std::to_string(number(random));
    marker.append(6 - digits.size(), '0');
    marker += digits;
    for (int i = 0; i < 6; ++i) {
        marker.push_back(static_cast<char>('a' + letter(random)));
    }
    return marker;
}

const std::string& AbsentMarker() {
    return Marker();
}

void InitAbsentMarker(std::uint64_t seed) {
    Marker() = MakeAbsentMarker(seed);
}

bool IsAbsent(std::string_view value) {
    const std::string& marker = AbsentMarker();
    // The marker's characters are one byte each: any other form of them takes at least as
    // many, and an ASCII first character must be the marker's own, ignoring case. Most values
    // are told apart here, and the marker itself, without folding.
    if (value.size() < marker.size()) {
        return false;
    }
    if (value == marker) {
        return true;
    }
    const auto first = static_cast<unsigned char>(value.front());
    if (first < 0x80 && (first | 0x20) != (static_cast<unsigned char>(marker.front()) | 0x20)) {
        return false;
    }
    return EqualsIgnoreCase(value, marker);
}

}  // namespace vexlo
