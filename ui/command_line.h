#pragma once
// The editor's own command line, read before any window exists, so that --help, --version and a
// wrong command line answer without a display.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ladder {

// The text of "ladder-editor --help" (the manual page is made from it).
const char* editorUsage();

struct EditorCommandLine {
    std::optional<int> exitCode;     // set: answered or refused, the program ends with it
    std::optional<std::string> file; // the work file to open once the welcome window has gone
};

// Reads the arguments (without the program name). --help / -h and --version print their answer on
// out (exit 0). Qt's own options (-platform offscreen, -style=fusion, ...) pass to Qt. An unknown
// option or a second file is refused on err with the usage line (exit 2): there is no window to
// show a message in yet. "--" ends the options.
EditorCommandLine readEditorCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err);

} // namespace ladder
