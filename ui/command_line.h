#pragma once
// The editor's own command-line options, answered before any window exists, so that they work
// without a display.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ladder {

// When the arguments (without the program name) ask for --help or --version, prints the answer and
// returns the exit code; otherwise nullopt, and the editor starts.
std::optional<int> answerInfoOption(const std::vector<std::string>& args, std::ostream& out);

} // namespace ladder
