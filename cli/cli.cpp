/*
 * Turns an argument list into a call of one registered command and its exit code. run hands the
 * list to runCommand, which handles --version and help itself and otherwise looks the name up in
 * commands(), a list built once from every command group. runCommand then parses the options with
 * --lang added for every command and turns any UsageError into an error line, the command's help
 * and exit 2. After the command, run flushes the output and reports exit 1 if anything failed to
 * arrive. DescriptorOutput is a stream buffer that writes straight to a descriptor and keeps the
 * first errno for that message.
 */
#include "cli/cli.h"

#include "cli/command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>
#include <unistd.h>

namespace ladder::cli {
namespace {

// Ends with the "Commands:" heading; generalHelp appends one line per command after it.
constexpr const char* kGeneralHelp = R"(Usage: ladder-cli COMMAND [ARGS] [--lang en|tr]
       ladder-cli help [COMMAND]
       ladder-cli --help | --version

Headless tool for Ladder Editor work files (.ldr).

Options of every command:
  --lang en|tr   language of the tool's messages and texts (default en); it never
                 changes the language setting saved in a project
  -h, --help     the command's own help (anywhere after the command)

Every command reads its arguments the same way: "--option value" or
"--option=value"; "--" ends the options (later words are arguments even when
they start with "-"); "-" as a file is standard input where a file is read
(dump, build, --script, and every FILE.ldr) and standard output where one is
written. Commands that write a project name it with -o OUT.ldr (--output);
the older spelling, OUT.ldr as the last argument, still works. check, info
and table print JSON with --json; its "schema" key tells the layout's version.

Messages go to stderr as lines "error: TEXT", "warning: TEXT" or "information: TEXT".
Exit codes: 0 success; 1 refused or failed; 2 usage error or a file that did not load.
Output that cannot be written (a full disk, a closed pipe) ends with exit 1 and
"error: the output cannot be written: REASON". Files are written whole or not at
all, through symbolic links; a folder, a device or a pipe is not written to.

Commands:
)";

// A linear search that returns the first command with this name, or nullptr. The pointer stays
// valid because commands() returns a static list.
const Command* findCommand(const std::string& name) {
    const auto& all = commands();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Command& c) { return c.name == name; });
    return it == all.end() ? nullptr : &*it;
}

} // namespace

std::string generalHelp() {
    std::string text = kGeneralHelp;
    for (const Command& c : commands()) {
        // Pads the name to 12 columns so the summaries line up: "check" (5 letters) gets 7 spaces,
        // and its summary starts at column 15. A name of 12 or more letters gets a single space.
        text +=
            "  " + c.name + std::string(c.name.size() < 12 ? 12 - c.name.size() : 1, ' ') + c.summary + "\n";
    }
    text +=
        "\nRun \"ladder-cli help COMMAND\" (or \"ladder-cli COMMAND --help\") for a command's arguments.\n";
    return text;
}

std::optional<std::string> commandHelp(const std::string& command) {
    const Command* c = findCommand(command);
    return c ? std::optional<std::string>(c->help) : std::nullopt;
}

namespace {

int runCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    // --version is recognised only as the first word; anywhere later it goes to the command's own
    // parsing.
    if (!args.empty() && args[0] == "--version") {
        out << "ladder-cli " << LADDER_VERSION << "\n";
        return kExitOk;
    }
    // A bare call prints the general help but exits 2 as a usage error, while "help", "--help" and
    // "-h" exit 0.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1)) {
        out << generalHelp();
        return args.empty() ? kExitUsage : kExitOk;
    }
    if (args[0] == "help") {
        if (args.size() > 2) {
            err << "error: help takes one COMMAND\n";
            return kExitUsage;
        }
        if (const auto help = commandHelp(args[1])) {
            out << *help;
            return kExitOk;
        }
        err << "error: unknown command \"" << args[1] << "\"; see ladder-cli --help\n";
        return kExitUsage;
    }
    const Command* found = findCommand(args[0]);
    if (found == nullptr) {
        err << "error: unknown command \"" << args[0] << "\"; see ladder-cli --help\n";
        return kExitUsage;
    }
    const Command& command = *found;
    // Copies the command's value options and adds --lang so every command accepts "--lang X".
    // Without it, the parser would not know that --lang takes a value.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    std::set<std::string> valueOptions = command.valueOptions;
    valueOptions.insert("--lang");
    // Help is looked for before full parsing, so "-h" works even when the other arguments would be
    // rejected.
    if (Arguments::asksForHelp(rest, valueOptions)) {
        out << command.help;
        return kExitOk;
    }
    try {
        const Arguments parsed(rest, valueOptions, command.flagOptions);
        Language language = Language::English;
        if (const auto lang = parsed.value("--lang")) {
            if (*lang == "tr") {
                language = Language::Turkish;
            } else if (*lang != "en") {
                throw UsageError{"--lang takes en or tr"};
            }
        }
        ConsoleDialogs dialogs(err, language);
        CommandContext context{parsed, out, err, dialogs, in};
        return command.run(context);
    } catch (const UsageError& e) {
        err << "error: " << e.message << "\n" << command.help;
        return kExitUsage;
    }
}

} // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run(args, std::cin, out, err);
}

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    // The output is flushed before its state is checked, because buffered bytes may fail only when
    // they are finally written.
    const int code = runCommand(args, in, out, err);
    // Output that did not arrive (a full disk, a closed pipe) is a failure, whatever the command did.
    out.flush();
    if (!out) {
        // Only a DescriptorOutput knows the errno. Any other stream buffer gives the message
        // without a reason.
        const auto* descriptor = dynamic_cast<const DescriptorOutput*>(out.rdbuf());
        const int error = descriptor ? descriptor->error() : 0;
        err << "error: the output cannot be written"
            << (error != 0 ? std::string(": ") + std::strerror(error) : "") << "\n";
        return kExitFailed;
    }
    return code;
}

// Writes the bytes from pbase to pptr and moves past partial writes until all are written. It
// retries on EINTR and stops at the first other failure. In both cases the put area is reset to
// the whole buffer, so bytes that failed are dropped rather than retried.
bool DescriptorOutput::drain() {
    const char* at = pbase();
    while (at < pptr()) {
        const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Keeps the first error seen; a write that returns 0 is recorded as EIO.
            error_ = error_ != 0 ? error_ : (n < 0 ? errno : EIO);
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            return false;
        }
        at += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

// Called when the buffer is full or on an explicit overflow. It empties the buffer first and then
// stores c as the first byte of the fresh buffer. An eof argument only drains.
DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

// A flush reaches here; -1 makes the ostream set badbit, which run then detects.
int DescriptorOutput::sync() {
    return drain() ? 0 : -1;
}

const std::vector<Command>& commands() {
    // Built once on the first call, with the work-file commands first and then each group in
    // order. That order is the order of the general help, and the first match wins in findCommand.
    static const std::vector<Command> all = [] {
        std::vector<Command> list = workFileCommands();
        for (auto group : {checkCommands, diffCommands, tableCommands, designerCommands, xrefCommands,
                           simulationCommands, deviceCommands, serviceCommands}) {
            // Each group function returns a fresh vector, so its commands are moved out rather
            // than copied.
            for (Command& c : group()) {
                list.push_back(std::move(c));
            }
        }
        return list;
    }();
    return all;
}

} // namespace ladder::cli
