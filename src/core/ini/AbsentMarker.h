#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo {

// The text that stands for a missing value in reads, records and settings: six capital
// letters, six digits and six small letters, made once per run. Writing it writes nothing.
const std::string& AbsentMarker();

// Makes the run's marker from a random seed; called once at start-up (and by tests).
void InitAbsentMarker(std::uint64_t seed);

// The marker a seed gives.
std::string MakeAbsentMarker(std::uint64_t seed);

// Comparisons with the marker ignore case.
bool IsAbsent(std::string_view value);

// The value, or empty text for the marker.
inline std::string PresentOrEmpty(const std::string& value) {
    return IsAbsent(value) ? std::string() : value;
}

}  // namespace vexlo
