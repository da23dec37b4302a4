#pragma once
// What every command shares: its description, the parsed arguments, and the message printer.

#include "device/port.h"
#include "model/bitext.h"
#include "model/messages.h"
#include "model/services.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ladder::cli {

// Parsed command-line arguments: positional words and --options.
class Arguments {
public:
    // valueOptions take the following word as their value; flagOptions take none.
    // Throws UsageError on an unknown option or a missing value.
    Arguments(const std::vector<std::string>& words, const std::set<std::string>& valueOptions,
              const std::set<std::string>& flagOptions);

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
    std::optional<std::string> askText(const BiText& title, const BiText& prompt, const std::string& initial) override;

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

// Commands of the utilities (calc-4-20).
std::vector<Command> serviceCommands();

// A random source for --seed HEX20 (ten bytes, repeated), or the system's when absent.
std::unique_ptr<RandomSource> seedSource(const Arguments& args);

} // namespace ladder::cli
