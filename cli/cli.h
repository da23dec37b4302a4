#pragma once
// The headless command-line tool. Its commands live in this library so that tests run them in the
// same process; main.cpp only passes the arguments on.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ladder::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // refused or failed (a failed save, a V2.2 refusal, ...)
inline constexpr int kExitUsage = 2;  // a usage error, or a file that did not load

// Runs one command line (without the program name). Output goes to out, messages to err; "-" as
// a file to read reads in (std::cin for the first form).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The general help ("ladder-cli --help") and a command's own ("ladder-cli help COMMAND"); the
// manual page is made from the same texts. nullopt for an unknown command.
std::string generalHelp();
std::optional<std::string> commandHelp(const std::string& command);

} // namespace ladder::cli
