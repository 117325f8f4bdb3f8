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
    return EqualsIgnoreCase(value, AbsentMarker());
}

}  // namespace vexlo
