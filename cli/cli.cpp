#include "cli/cli.h"

#include "cli/command.h"

#include <algorithm>
#include <ostream>

namespace ladder::cli {
namespace {

constexpr const char* kGeneralHelp = R"(Usage: ladder-cli COMMAND [ARGS] [--lang en|tr]
       ladder-cli --help | --version

Headless tool for Ladder Editor work files (.ldr).

Options of every command:
  --lang en|tr   language of the tool's messages and texts (default en); it never
                 changes the language setting saved in a project
  --help         the command's own help

Messages go to stderr as lines "error: TEXT", "warning: TEXT" or "information: TEXT".
Exit codes: 0 success; 1 refused or failed; 2 usage error or a file that did not load.

Commands:
)";

void printGeneralHelp(std::ostream& out) {
    out << kGeneralHelp;
    for (const Command& c : commands()) {
        out << "  " << c.name << std::string(c.name.size() < 12 ? 12 - c.name.size() : 1, ' ') << c.summary << "\n";
    }
    out << "\nRun \"ladder-cli COMMAND --help\" for a command's arguments.\n";
}

} // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "--version") {
        out << "ladder-cli " << LADDER_VERSION << "\n";
        return kExitOk;
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printGeneralHelp(out);
        return args.empty() ? kExitUsage : kExitOk;
    }
    const auto& all = commands();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Command& c) { return c.name == args[0]; });
    if (it == all.end()) {
        err << "error: unknown command \"" << args[0] << "\"; see ladder-cli --help\n";
        return kExitUsage;
    }
    const Command& command = *it;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        out << command.help;
        return kExitOk;
    }
    try {
        std::set<std::string> valueOptions = command.valueOptions;
        valueOptions.insert("--lang");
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
        CommandContext context{parsed, out, err, dialogs};
        return command.run(context);
    } catch (const UsageError& e) {
        err << "error: " << e.message << "\n" << command.help;
        return kExitUsage;
    }
}

const std::vector<Command>& commands() {
    static const std::vector<Command> all = [] {
        std::vector<Command> list = workFileCommands();
        for (auto group :
             {checkCommands, diffCommands, tableCommands, designerCommands, simulationCommands, deviceCommands,
              serviceCommands}) {
            for (Command& c : group()) {
                list.push_back(std::move(c));
            }
        }
        return list;
    }();
    return all;
}

} // namespace ladder::cli
