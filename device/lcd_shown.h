#pragma once
// What the device's LCD really shows for a stored character, for previews that warn before a
// download.

#include <cstdint>
#include <string>

namespace ladder {

// The character the device's LCD shows for one of its codes, as UTF-8: ASCII, the Turkish letters
// of its user-defined codes 0x00..0x07, the degree sign and ö; "" for a code it has no letter for.
std::string deviceGlyph(std::uint8_t deviceCode);

// What the device shows in place of a code-page 1254 character when that differs from the
// character (Ö shows as "ö", Ü as "ü", İ as "i"; €, a tab and whatever else it lacks as a blank);
// "" when it shows the character itself.
std::string deviceShownInstead(std::uint8_t codePageByte);

} // namespace ladder
