/*
 * Reads the editor's arguments into an exit code or a work file before Qt sees them. A word
 * without a leading dash, a lone dash and every word after "--" count as files. Help and version
 * print on out and stop at once. Qt's options pass, with a separate value word skipped. Anything
 * else, or more than one file, is refused on err with exit code 2.
 */
#include "ui/command_line.h"

#include "model/brand.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

namespace ladder {
namespace {

// The caption's version text and the build's version are the same number.
constexpr std::string_view kBuildVersion = "V" LADDER_VERSION;
// A compile-time check: the build stops if the version in the caption and the build's version
// differ.
static_assert(kProgramVersion == kBuildVersion, "the program version and project() in CMakeLists.txt differ");

constexpr const char* kUsage = R"(Usage: ladder-editor [FILE.ldr]
       ladder-editor --help | --version

Draws, checks and simulates ladder programs for small programmable relays and
downloads them to a device through a serial port.

  FILE.ldr       a work file to open once the welcome window has gone
  -h, --help     print this text
  --version      print the version

Qt's own options (for example -platform offscreen) are accepted as well; any
other option, or a second file, is refused with exit code 2. "--" ends the
options. ladder-cli is the headless tool for the same work files.

A work file dropped on the main window opens as File > Open would. The
user's settings (~/.config/ladder-editor/ladder-editor.conf) keep, for this
computer, the last 8 files opened or saved (File > Recent Files), the main
window's size and place, the folder last used and whether new projects start
in English (Dil/Language > New projects in English).
)";

// Printed after a refusal instead of the full usage text.
constexpr const char* kUsageLine = "Usage: ladder-editor [FILE.ldr]; ladder-editor --help tells more\n";

// Qt's application options (QGuiApplication, QApplication), with one dash or two.
constexpr std::array<std::string_view, 18> kQtValueOptions = {"platform",      "platformpluginpath",
                                                              "platformtheme", "plugin",
                                                              "qmljsdebugger", "qwindowgeometry",
                                                              "qwindowicon",   "qwindowtitle",
                                                              "style",         "stylesheet",
                                                              "session",       "display",
                                                              "geometry",      "title",
                                                              "name",          "visual",
                                                              "ncols",         "cmap"};
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "nograb",
                                                      "dograb",  "sync",        "testability"};

// "-platform" and "--platform" -> "platform"; "-style=fusion" -> "style".
std::string_view qtName(std::string_view word) {
    // rfind("--", 0) == 0 tests for a "--" prefix: "--style=fusion" loses two characters,
    // "-style=fusion" one, and both give "style".
    word.remove_prefix(word.rfind("--", 0) == 0 ? 2 : 1);
    return word.substr(0, word.find('='));
}

bool contains(const auto& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

const char* editorUsage() {
    return kUsage;
}

EditorCommandLine readEditorCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err) {
    EditorCommandLine result;
    std::vector<std::string> files;
    bool optionsEnded = false;
    // Clears any file found so far, so a refused command line never opens one; the lambda returns
    // a copy of the result.
    const auto refuse = [&](const std::string& why) {
        err << "ladder-editor: " << why << "\n" << kUsageLine;
        result.exitCode = 2;
        result.file.reset();
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        // A word shorter than two characters, such as "-", is taken as a file name.
        if (optionsEnded || w.size() < 2 || w[0] != '-') {
            files.push_back(w);
            continue;
        }
        if (w == "--") {
            optionsEnded = true;
        } else if (w == "--help" || w == "-h") {
            out << kUsage;
            result.exitCode = 0;
            return result;
        } else if (w == "--version") {
            out << "ladder-editor " << LADDER_VERSION << " (" << kProgramTitle << ' ' << kProgramVersion
                << ' ' << kProgramRevision << ")\n";
            result.exitCode = 0;
            return result;
        } else if (const std::string_view name = qtName(w); contains(kQtValueOptions, name)) {
            if (w.find('=') == std::string::npos) {
                if (i + 1 >= args.size()) {
                    return refuse("option " + w + " needs a value");
                }
                ++i;
            }
        } else if (!contains(kQtFlags, name)) {
            return refuse("unknown option " + w);
        }
    }
    // Checked only after every word has been read: "a.ldr b.ldr" is refused with "not 2", while an
    // unknown option before it is refused first.
    if (files.size() > 1) {
        return refuse("one work file at most, not " + std::to_string(files.size()));
    }
    if (!files.empty()) {
        result.file = files.front();
    }
    // Without a file and without an answer, neither member is set and the editor starts with no
    // file to open.
    return result;
}

} // namespace ladder
