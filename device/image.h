#pragma once
// The two memory images a device stores, built from a project: the program image (7520 words:
// header, compiled ladder, fixed parameters, LCD screens and menus) and the parameter area
// (512 words the user may change on the device), with the read-back buffers of a download.

#include "model/messages.h"
#include "model/project.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace ladder {

inline constexpr std::size_t kImageWords = 7520;
inline constexpr std::size_t kParameterWords = 512;
inline constexpr std::size_t kHeaderWords = 32;
inline constexpr std::int32_t kLastImageWord = 7519;

struct DeviceImages {
    std::array<std::uint16_t, kImageWords> ProgramImage{};
    std::array<std::uint16_t, kImageWords> ImageReadBack{};
    std::array<std::uint16_t, kParameterWords> ParameterArea{};
    std::array<std::uint16_t, kParameterWords> ParameterReadBack{};
};

struct CalendarDate {
    int year = 2000, month = 1, day = 1;
};

// Builds both images from the project and fills the read-back buffers with 0xFFFF. Header words
// 0..31 stay 0. Returns false (after one message 226 or 227 per offending cell, column by column)
// when a contact asks for an edge its kind has no image of, or a ladder cell names an element
// outside its kind's range; the images are still built completely.
bool PrepareDownload(const Project& p, DeviceImages& images, UserDialogs& ui, CalendarDate today);

// Writes the header words 0..31 over the body words 32..lastWord (lastWord clamped to the image).
void buildImageHeader(std::span<std::uint16_t, kImageWords> image, std::int32_t lastWord = kLastImageWord);

// 1 when the date lies in European summer time (last Sunday of March up to the day before the last
// Sunday of October), else 0.
std::uint8_t SummerTimeByte(CalendarDate date);

// The device's LCD code of one code-page 1254 byte.
std::uint8_t DeviceCharacter(std::uint8_t codePageByte);
// A stored text as the 16 LCD codes the device shows: converted, padded with blanks, cut to 16.
// The result may contain 0x00 (the letter Ğ): it is not a C string.
std::array<std::uint8_t, 16> DeviceText(std::string_view codePageBytes);

// LCD format codes of a parameter shown on a run-time screen or offered in a menu line; 0 for any
// kind or number outside its table.
std::uint8_t UnitFormatCode(std::int32_t unit);
std::uint8_t ScreenFormatCode(const Project& p, std::int32_t kind, std::int32_t number);
std::uint8_t MenuFormatCode(const Project& p, std::int32_t kind, std::int32_t number);

// The operand code of a contact and of a coil; nullopt-like 0x0100 / 0x0000 for cells without one.
std::uint16_t ContactOperandCode(std::int32_t kind, std::int32_t number, std::int32_t mode);
std::uint16_t CoilOperandCode(std::int32_t kind, std::int32_t number, std::int32_t coilMode);

} // namespace ladder
