#pragma once
// The way back from a device's memory to a project: the program image and the parameter area
// decoded into the ladder, the parameter tables, the LCD screens and menus, MODBUS and the clock
// settings. A device may hold anything (another tool's program, a damaged one), so nothing read is
// trusted: every value is range-checked, and what cannot be decoded is reported with its place
// in the project and left at its new-project value, never guessed.

#include "device/image.h"
#include "model/bitext.h"
#include "model/project.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ladder {

struct ImageDecoding {
    std::unique_ptr<Project> project; // a new project with everything the images hold
    std::vector<BiText> problems;     // undecodable cells and fields, in image order
};

// Decodes words 32..7519 of the program image and words 10..511 of the parameter area (the words
// a download writes; the header and the device's analog offsets are not part of a project). For
// an image that PrepareDownload built from a project passing the syntax check, PrepareDownload of
// the result gives the same words and problems is empty.
ImageDecoding decodeDeviceImages(std::span<const std::uint16_t, kImageWords> image,
                                 std::span<const std::uint16_t, kParameterWords> parameters);

// What a device's images never hold, so a project read from a device has new-project values
// there: one line each, for the user.
const std::vector<BiText>& partsNotInImages();

// The code-page 1254 text of 16 LCD codes, trailing blanks dropped. Codes with no character of
// their own (0x08..0x1F, 0x80.. except the degree sign and ö) give a blank and set bad.
std::string codePageText(std::span<const std::uint8_t, 16> lcd, bool& bad);

enum class StoredHeader { Valid, Erased, Invalid };
// The header words 0..31 as a download leaves them (all but the sum, which needs the body): Erased
// when every word is 0xFFFF, Valid when they describe a body up to word 7519.
StoredHeader checkStoredHeader(std::span<const std::uint16_t, kImageWords> image);
// True when header words 6 and 7 hold the sum of the body words 32..7519.
bool storedSumMatches(std::span<const std::uint16_t, kImageWords> image);

} // namespace ladder
