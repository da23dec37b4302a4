#include "ui/command_line.h"

#include "model/brand.h"

#include <algorithm>
#include <ostream>

namespace ladder {
namespace {

// The caption's version text and the build's version are the same number.
constexpr std::string_view kBuildVersion = "V" LADDER_VERSION;
static_assert(kProgramVersion == kBuildVersion, "the program version and project() in CMakeLists.txt differ");

constexpr const char* kUsage = R"(Usage: ladder-editor [FILE.ldr]
       ladder-editor --help | --version

Draws, checks and simulates ladder programs for small programmable relays and
downloads them to a device through a serial port.

  FILE.ldr    a work file to open once the welcome window has gone
  --help      print this text
  --version   print the version

Qt's own options (for example -platform offscreen) are accepted as well.
ladder-cli is the headless tool for the same work files.
)";

bool has(const std::vector<std::string>& args, const char* option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

} // namespace

std::optional<int> answerInfoOption(const std::vector<std::string>& args, std::ostream& out) {
    if (has(args, "--help") || has(args, "-h")) {
        out << kUsage;
        return 0;
    }
    if (has(args, "--version")) {
        out << "ladder-editor " << LADDER_VERSION << " (" << kProgramTitle << ' ' << kProgramVersion << ' '
            << kProgramRevision << ")\n";
        return 0;
    }
    return std::nullopt;
}

} // namespace ladder
