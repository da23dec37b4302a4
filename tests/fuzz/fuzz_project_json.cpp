// libFuzzer target for the JSON project reader ("ladder-cli build"): any text is either refused with
// a ProjectJsonError or becomes a project; nothing else may escape.

#include "model/project_json.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ladder;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)projectFromJson(parseProjectJson(text));
    } catch (const ProjectJsonError&) {
    }
    return 0;
}
