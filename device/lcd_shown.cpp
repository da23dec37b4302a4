/*
 * Maps the device LCD's character codes to UTF-8 and compares them with code-page 1254 text:
 * deviceShownInstead turns a byte into a device code, looks up that code's glyph and checks it
 * against the byte's own UTF-8 form.
 */
#include "device/lcd_shown.h"

#include "device/image.h"
#include "model/codepage.h"

#include <array>
#include <string_view>

namespace ladder {

std::string deviceGlyph(std::uint8_t code) {
    // The user-defined characters the image's character conversion loads the Turkish letters into.
    static constexpr std::array<std::string_view, 8> kUserDefined = {"Ğ", "ğ", "Ş", "ş", "Ç", "ç", "ı", "ü"};
    if (code < kUserDefined.size()) {
        return std::string(kUserDefined[code]);
    }
    if (code == 0xDF) {
        return "°";
    }
    if (code == 0xEF) {
        return "ö";
    }
    if (code >= 0x20 && code <= 0x7F) {
        return std::string(1, static_cast<char>(code));
    }
    return {};
}

std::string deviceShownInstead(std::uint8_t codePageByte) {
    const std::string shown = deviceGlyph(DeviceCharacter(codePageByte));
    const char c = static_cast<char>(codePageByte);
    const std::string stored = cp1254::toUtf8(std::string_view(&c, 1));
    // Equal strings give the empty result; any difference returns the device's glyph.
    return shown == stored ? std::string() : shown;
}

} // namespace ladder
