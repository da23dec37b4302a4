#pragma once
// What every command shares: its description, the parsed arguments, and the message printer.

#include "device/port.h"
#include "model/bitext.h"
#include "model/messages.h"
#include "model/services.h"
#include "model/workfile.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ladder {
class ProjectDocument;
}

namespace ladder::cli {

// Parsed command-line arguments: positional words and options, by the same rules for every command:
// - a value option takes the following word ("--port /dev/ttyUSB0") or the text after "="
//   ("--port=/dev/ttyUSB0"); a flag takes none;
// - "--output" is another spelling of "-o";
// - "--" ends the options: every word after it is positional;
// - "-" is positional (standard input or output where a file is read or written), and so is a
//   word of "-" and a digit ("-0005", a negative entry);
// - any other word starting with "-" that the command does not know is refused.
class Arguments {
  public:
    // Throws UsageError on an unknown option, a missing value or a value given to a flag.
    Arguments(const std::vector<std::string>& words, const std::set<std::string>& valueOptions,
              const std::set<std::string>& flagOptions);

    // Whether the words ask for the command's help: "-h" or "--help" anywhere before "--", not
    // as the value of an option.
    static bool asksForHelp(const std::vector<std::string>& words, const std::set<std::string>& valueOptions);

    const std::vector<std::string>& positional() const { return positional_; }
    bool has(const std::string& option) const { return options_.count(option) != 0; }
    std::optional<std::string> value(const std::string& option) const;

  private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> options_;
};

struct UsageError {
    std::string message;
};

// Prints messages as "error: TEXT", "warning: TEXT", "information: TEXT" lines. A Yes/No question
// prints "question: TEXT" and takes its answer from the queue, else the default button.
class ConsoleDialogs final : public UserDialogs {
  public:
    ConsoleDialogs(std::ostream& err, Language language) : err_(err), language_(language) {}

    bool showMessage(const MessageRequest& request) override;
    std::optional<std::string> askText(const BiText& title, const BiText& prompt,
                                       const std::string& initial) override;

    void setAnswers(std::deque<bool> answers) { answers_ = std::move(answers); }
    Language language() const { return language_; }

  private:
    std::ostream& err_;
    Language language_;
    std::deque<bool> answers_;
};

// The context a command runs in.
struct CommandContext {
    const Arguments& args;
    std::ostream& out;
    std::ostream& err;
    ConsoleDialogs& dialogs;
    std::istream& in; // what "-" reads
};

struct Command {
    std::string name;
    std::string summary; // one line for the general help
    std::string help;    // the command's own --help text
    std::set<std::string> valueOptions;
    std::set<std::string> flagOptions;
    std::function<int(CommandContext&)> run;
};

// Every command of the tool, in the order the help lists them.
const std::vector<Command>& commands();

// Commands of the work-file group (new, info, save, dump, build).
std::vector<Command> workFileCommands();

// Commands of the project comparison (diff).
std::vector<Command> diffCommands();

// Commands of the device group (image, download, upload, compare, device, device-sim).
std::vector<Command> deviceCommands();

// Replaces the serial ports the device commands open (nullptr: the system's ports).
void setPortFactoryForTests(PortFactory* factory);
// Commands of the program-check group (check).
std::vector<Command> checkCommands();

// Commands of the parameter tables (table, edit).
std::vector<Command> tableCommands();

// Commands of the designers (state).
std::vector<Command> designerCommands();

// Commands of the simulator group (simulate).
std::vector<Command> simulationCommands();

// Commands of the cross reference (xref, replace, search).
std::vector<Command> xrefCommands();

// Commands of the utilities (calc-4-20).
std::vector<Command> serviceCommands();

// A random source for --seed HEX20 (ten bytes, repeated), or the system's when absent.
std::unique_ptr<RandomSource> seedSource(const Arguments& args);

// The work file a command writes: "-o OUT" ("--output OUT") or, the older spelling, the
// positional word at index. Throws UsageError when both or neither are given.
std::string outputName(const Arguments& args, std::size_t index);
// How many positional words a command that writes a project takes: its inputs, plus one for
// the older spelling of OUT when -o is not given.
std::size_t positionalWithOutput(const Arguments& args, std::size_t inputs);

// Reads a whole input of at most maxBytes bytes: a regular file, or standard input for "-".
// Returns what is wrong (the platform's text, or that the input is too large or no regular file).
std::optional<std::string> readInput(CommandContext& c, const std::string& name, std::size_t maxBytes,
                                     std::vector<std::uint8_t>& bytes);

// Loads a work file, "-" from standard input; reports failures as OpenLadderFile does.
LoadOutcome openProject(CommandContext& c, const std::string& name, ProjectDocument& doc, UserDialogs& ui);
inline LoadOutcome openProject(CommandContext& c, const std::string& name, ProjectDocument& doc) {
    return openProject(c, name, doc, c.dialogs);
}
// Saves the project as a V2.4 work file as "Save As" does, "-" to standard output.
bool saveProject(CommandContext& c, ProjectDocument& doc, const std::string& name, RandomSource& random);

// The version of the layout of every command's --json output; it grows when a key changes
// meaning or goes away (new keys may appear without it).
inline constexpr int kJsonSchema = 1;

} // namespace ladder::cli
