// libFuzzer target for the clipboard text of ladder lines: any text is either refused with a reason
// or becomes a fragment that writes back to the same text and pastes anywhere it is allowed
// without leaving the grid.

#include "editing/ladder_clipboard.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ladder;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<LadderFragment> f = fragmentFromText(text, &why);
    if (!f) {
        if (why.empty()) {
            std::abort(); // a refusal always says why
        }
        return 0;
    }
    const std::string again = fragmentToText(*f);
    const std::optional<LadderFragment> g = fragmentFromText(again);
    if (!g || fragmentToText(*g) != again) {
        std::abort();
    }
    static auto project = makeProject();
    for (const GridCell at : {GridCell{1, 1}, GridCell{2, 200}, GridCell{11, 256}, GridCell{12, 128}}) {
        if (pasteRefusal(*project, *f, at) == PasteRefusal::None) {
            pasteInto(*project, *f, at);
        }
        if (insertRefusal(*project, *f, at) == PasteRefusal::None) {
            insertInto(*project, *f, at);
        }
    }
    return 0;
}
