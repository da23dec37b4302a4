// The designers' commands: state.

#include "cli/cli.h"
#include "cli/command.h"

#include "editing/designers.h"
#include "editing/lcd_design.h"
#include "model/workfile.h"

#include <charconv>

namespace ladder::cli {
namespace {

// The positional words are FILE, operation, machine, LINE and, without -o, OUT. The first check
// makes words 0..3 safe to read. outputName runs before the count check, so four words without -o
// are reported as a missing output, not as a wrong count.
int runState(CommandContext& c) {
    const auto& words = c.args.positional();
    if (words.size() < 4) {
        throw UsageError{"state takes FILE insert|delete a|b LINE -o OUT.ldr"};
    }
    const std::string out = outputName(c.args, 4);
    // With -o there must be exactly four words; without it, exactly five.
    if (words.size() != positionalWithOutput(c.args, 4)) {
        throw UsageError{"state takes FILE insert|delete a|b LINE -o OUT.ldr"};
    }
    const std::string& operation = words[1];
    if (operation != "insert" && operation != "delete") {
        throw UsageError{"the operation is insert or delete"};
    }
    if (words[2] != "a" && words[2] != "b") {
        throw UsageError{"the machine is a or b"};
    }
    int line = 0;
    // from_chars must use the whole word, so "5x" and "" are refused. "-3" parses but falls below
    // 3.
    const auto [end, ec] = std::from_chars(words[3].data(), words[3].data() + words[3].size(), line);
    if (ec != std::errc() || end != words[3].data() + words[3].size() || line < 3 || line > 48) {
        throw UsageError{"LINE is a state line from 3 to 48"};
    }
    ProjectDocument doc;
    // A file that did not load gives exit 2; openProject has already printed its messages.
    const LoadOutcome loaded = openProject(c, words[0], doc);
    if (loaded != LoadOutcome::Loaded && loaded != LoadOutcome::Converted) {
        return kExitUsage;
    }
    // Exactly one Yes is queued for the designer's question; any further question takes its
    // default button.
    c.dialogs.setAnswers({true}); // the question is answered Yes
    // "a" picks machine 0 and "b" machine 1; no other value gets here.
    const int machine = words[2] == "a" ? 0 : 1;
    const bool applied = operation == "insert" ? insertState(doc, machine, line, c.dialogs)
                                               : deleteState(doc, machine, line, c.dialogs);
    if (!applied) {
        return kExitFailed;
    }
    // The random source is made only after the edit is applied. A malformed --seed is therefore
    // refused at this point, still before anything is written.
    auto random = seedSource(c.args);
    return saveProject(c, doc, out, *random) ? kExitOk : kExitFailed;
}

// Uses the same whole-word rule as LINE in state. The message names the range, e.g. "L is a number
// from 1 to 3".
int numberWord(const std::string& word, int low, int high, const char* what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < low || value > high) {
        throw UsageError{std::string(what) + " is a number from " + std::to_string(low) + " to " +
                         std::to_string(high)};
    }
    return value;
}

int runPreview(CommandContext& c) {
    const auto& words = c.args.positional();
    if (words.size() < 3) {
        throw UsageError{"preview takes FILE menu L N | prompt L | screen S K"};
    }
    const std::string& what = words[1];
    // prompt takes FILE, prompt and L (three words); menu and screen take a fourth.
    const std::size_t expected = what == "prompt" ? 3 : 4;
    if ((what != "menu" && what != "prompt" && what != "screen") || words.size() != expected) {
        throw UsageError{"preview takes FILE menu L N | prompt L | screen S K"};
    }
    // screen reads S in 0..32; menu and prompt read the level L in 1..3.
    const int first = what == "screen" ? numberWord(words[2], 0, 32, "S") : numberWord(words[2], 1, 3, "L");
    // menu reads the line N in 1..32 and screen the sub screen K in 1..4. prompt has no second
    // number and passes 0, which it does not use.
    const int second = what == "menu"     ? numberWord(words[3], 1, 32, "N")
                       : what == "screen" ? numberWord(words[3], 1, 4, "K")
                                          : 0;
    ProjectDocument doc;
    // The file goes to OpenLadderFile directly, not through openProject, so "-" gets no
    // standard-input reading here.
    const LoadOutcome loaded = OpenLadderFile(doc, words[0], c.dialogs);
    if (loaded != LoadOutcome::Loaded && loaded != LoadOutcome::Converted) {
        return kExitUsage;
    }
    const LcdView view = what == "menu"     ? menuLinePreview(doc.project(), first, second)
                         : what == "prompt" ? levelPromptPreview(doc.project(), first)
                                            : subScreenPreview(doc.project(), first, second);
    // Prints the view's rows 1 and 2, each between bars, so leading and trailing spaces stay
    // visible.
    c.out << "|" << view.rowText(1) << "|\n|" << view.rowText(2) << "|\n";
    return kExitOk;
}

} // namespace

// The option sets here are the only options Arguments accepts for each command. state takes "-o"
// (or "--output") and "--seed" as value options; preview takes none.
std::vector<Command> designerCommands() {
    return {
        {"state",
         "insert or delete a state line of a state machine",
         R"(Usage: ladder-cli state FILE insert|delete a|b LINE -o OUT.ldr [--seed HEX20] [--lang en|tr]
       ladder-cli state FILE insert|delete a|b LINE OUT.ldr [--seed HEX20] [--lang en|tr]

Inserts a new state at LINE (3..48) of state machine A or B, pushing the lines
below down and dropping line 48, or deletes the state at LINE, pulling the lines
below up. Next-state numbers and the menu lines offering a state's t.Set follow,
as the state machine designer does; its question is answered Yes, its messages
print as usual. The result is saved to OUT.ldr as V2.4 (-o or --output; "-":
standard output).
Exit 0 applied; 1 refused (a transition still goes to the line; nothing
written); 2 a usage error (LINE outside 3..48) or a FILE that did not load.
)",
         {"-o", "--seed"},
         {},
         runState},
        {"preview",
         "show what a menu line, a level prompt or a sub screen puts on the LCD",
         R"(Usage: ladder-cli preview FILE menu L N | prompt L | screen S K [--lang en|tr]

Prints the two rows of the 2 x 16 LCD preview, each between "|" characters (UTF-8),
as the menu designer and the run-time screens editor show them, from the project as
stored: menu level L (1..3) line N (1..32), the password prompt of level L, or
screen S (0..32) sub screen K (1..4). The parameter's placeholder covers its row
from its column on, up to column 16; a marked menu line and a level without an
active password are blank. Exit 0, or 2 for bad arguments or a FILE that did not load.
)",
         {},
         {},
         runPreview},
    };
}

} // namespace ladder::cli
