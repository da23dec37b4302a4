#pragma once
// The two codes that open the calibration window (service staff only). Eight characters each,
// upper-case letters and digits, compared character for character.

#include <string_view>

namespace ladder {

inline constexpr std::string_view kCalibrationLevel1Code = "K4LB7Q2M";
inline constexpr std::string_view kCalibrationLevel2Code = "R9TX3C6W";

} // namespace ladder
