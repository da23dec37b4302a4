// The designers' commands: state.

#include "cli/cli.h"
#include "cli/command.h"

#include "model/designers.h"
#include "model/workfile.h"

#include <charconv>

namespace ladder::cli {
namespace {

int runState(CommandContext& c) {
    const auto& words = c.args.positional();
    if (words.size() != 5) {
        throw UsageError{"state takes FILE insert|delete a|b LINE OUT.ldr"};
    }
    const std::string& operation = words[1];
    if (operation != "insert" && operation != "delete") {
        throw UsageError{"the operation is insert or delete"};
    }
    if (words[2] != "a" && words[2] != "b") {
        throw UsageError{"the machine is a or b"};
    }
    int line = 0;
    const auto [end, ec] = std::from_chars(words[3].data(), words[3].data() + words[3].size(), line);
    if (ec != std::errc() || end != words[3].data() + words[3].size() || line < 3 || line > 48) {
        throw UsageError{"LINE is a state line from 3 to 48"};
    }
    ProjectDocument doc;
    const LoadOutcome loaded = OpenLadderFile(doc, words[0], c.dialogs);
    if (loaded != LoadOutcome::Loaded && loaded != LoadOutcome::Converted) {
        return kExitUsage;
    }
    c.dialogs.setAnswers({true}); // the question is answered Yes
    const int machine = words[2] == "a" ? 0 : 1;
    const bool applied = operation == "insert" ? InsertState(doc, machine, line, c.dialogs)
                                               : DeleteState(doc, machine, line, c.dialogs);
    if (!applied) {
        return kExitFailed;
    }
    auto random = seedSource(c.args);
    WorkFileServices services{c.dialogs, *random};
    return SaveFile(doc, words[4], kFileVersionV24, services) ? kExitOk : kExitFailed;
}

} // namespace

std::vector<Command> designerCommands() {
    return {
        {"state", "insert or delete a state line of a state machine",
         R"(Usage: ladder-cli state FILE insert|delete a|b LINE OUT.ldr [--seed HEX20] [--lang en|tr]

Inserts a new state at LINE (3..48) of state machine A or B, pushing the lines
below down and dropping line 48, or deletes the state at LINE, pulling the lines
below up. Next-state numbers and the menu lines offering a state's t.Set follow,
as the state machine designer does; its question is answered Yes, its messages
print as usual. The result is saved to OUT.ldr as V2.4.
Exit 0 applied; 1 refused (a transition still goes to the line; nothing
written); 2 a usage error (LINE outside 3..48) or a FILE that did not load.
)",
         {"--seed"}, {}, runState},
    };
}

} // namespace ladder::cli
