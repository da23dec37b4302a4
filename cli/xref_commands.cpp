// Where elements are used and renaming them: xref, replace, search.

#include "cli/cli.h"
#include "cli/command.h"

#include "editing/cross_reference.h"
#include "editing/replace_operand.h"
#include "editing/text_search.h"
#include "model/document.h"

#include <charconv>
#include <ostream>

namespace ladder::cli {
namespace {

// A Converted outcome counts as loaded, as in the work-file commands.
bool loaded(LoadOutcome outcome) {
    return outcome == LoadOutcome::Loaded || outcome == LoadOutcome::Converted;
}

// An element named on the command line; a usage error for a name that is none or out of range.
Element elementWord(const std::string& word) {
    // Two checks, each with its own message: a word that parses as no element, and a parsed
    // element whose number lies outside its family, where familyRange supplies the range that is
    // allowed.
    const std::optional<Element> e = parseElement(word);
    if (!e) {
        throw UsageError{"\"" + word + "\" names no element (Tmr3, DIn12, SmAIn2, ErrRTC, AnIn1 ...)"};
    }
    if (!isValid(*e)) {
        throw UsageError{"\"" + word + "\" does not exist: " + familyRange(e->family)};
    }
    return *e;
}

// One use as a line: ELEMENT, WHERE, POSITION, DETAIL, LADDER COMMENT, separated by tabs.
std::string useLine(const Project& p, const Use& u) {
    // The last field is the ladder comment of the used element, so every use of one element
    // carries the same comment.
    return elementName(u.element) + "\t" + useWhere(u) + "\t" + usePosition(u) + "\t" + useDetail(u) + "\t" +
           elementLadderComment(p, u.element).text;
}

// Argument checks, including parsing ELEMENT, come before loading, so a bad combination or an
// unknown element fails without reading FILE. With --elements, one summary line is printed per
// element from elementList; otherwise the uses of ELEMENT, or the whole cross reference, are
// printed as useLine lines.
int runXref(CommandContext& c) {
    const auto& words = c.args.positional();
    if (words.empty() || words.size() > 2) {
        throw UsageError{words.empty() ? "missing arguments" : "too many arguments"};
    }
    // An ELEMENT word with --elements is refused, and so is --used on its own, since --used only
    // filters the element list.
    if (c.args.has("--elements") && words.size() == 2) {
        throw UsageError{"--elements lists every element; it takes no ELEMENT"};
    }
    if (c.args.has("--used") && !c.args.has("--elements")) {
        throw UsageError{"--used goes with --elements"};
    }
    std::optional<Element> wanted;
    if (words.size() == 2) {
        wanted = elementWord(words[1]);
    }
    ProjectDocument doc;
    if (!loaded(openProject(c, words[0], doc))) {
        return kExitUsage;
    }
    const Project& p = doc.project();
    if (c.args.has("--elements")) {
        for (const ElementSummary& s : elementList(p)) {
            if (c.args.has("--used") && !s.used()) {
                continue;
            }
            // Flags are joined with a comma: an element with both gives "no-coil,never-read", and
            // one with neither prints "-" so the column is never empty.
            std::string flags;
            if (s.noCoil) {
                flags = "no-coil";
            }
            if (s.neverRead) {
                flags += flags.empty() ? "never-read" : ",never-read";
            }
            c.out << elementName(s.element) << "\t" << s.contacts << "\t" << s.coils << "\t" << s.references
                  << "\t" << (flags.empty() ? "-" : flags) << "\t" << s.ladderComment.text << "\n";
        }
        return kExitOk;
    }
    // usesOf restricts the list to one element; crossReference returns every use. Each use is
    // printed as one useLine.
    for (const Use& u : wanted ? usesOf(p, *wanted) : crossReference(p)) {
        c.out << useLine(p, u) << "\n";
    }
    return kExitOk;
}

// A whole word as a number.
bool wholeNumber(std::string_view word, int& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

// "A-B" within 1..256.
std::pair<int, int> lineRange(const std::string& word) {
    const auto dash = word.find('-');
    int a = 0;
    int b = 0;
    const std::string_view w(word);
    if (dash == std::string::npos || !wholeNumber(w.substr(0, dash), a) ||
        !wholeNumber(w.substr(dash + 1), b) || a < 1 || b > kLadderLines || a > b) {
        throw UsageError{"--lines takes A-B, lines within 1..256 with A <= B"};
    }
    return {a, b};
}

// Three positional words are required before outputName runs, so words[1] and words[2] exist; the
// exact count from positionalWithOutput then allows OUT either positionally or through -o. A
// refused plan prints its reason and the blocking uses and writes nothing; an accepted plan
// reports its summary and saves the changed document.
int runReplace(CommandContext& c) {
    const auto& words = c.args.positional();
    if (words.size() < 3) {
        throw UsageError{"replace takes FILE OLD NEW -o OUT.ldr"};
    }
    const std::string out = outputName(c.args, 3);
    if (words.size() != positionalWithOutput(c.args, 3)) {
        throw UsageError{"replace takes FILE OLD NEW -o OUT.ldr"};
    }
    if (c.args.has("--contacts") && c.args.has("--coils")) {
        throw UsageError{"--contacts and --coils exclude each other; without either both are replaced"};
    }
    ReplaceRequest request;
    request.from = elementWord(words[1]);
    request.to = elementWord(words[2]);
    // Without --lines, firstLine and lastLine keep the values ReplaceRequest starts with.
    if (const auto lines = c.args.value("--lines")) {
        std::tie(request.firstLine, request.lastLine) = lineRange(*lines);
    }
    // Each flag turns off the other kind: with no flag both are replaced, --coils replaces only
    // coils and --contacts only contacts; both flags together were refused above.
    request.contacts = !c.args.has("--coils");
    request.coils = !c.args.has("--contacts");
    request.withParameters = c.args.has("--with-parameters");

    ProjectDocument doc;
    if (!loaded(openProject(c, words[0], doc))) {
        return kExitUsage;
    }
    const Language language = c.dialogs.language();
    const ReplacePlan plan = replaceOperand(doc, request);
    if (plan.refused) {
        // The blocking uses are printed in xref's line format, indented, so each place in the way
        // can be found.
        c.err << "error: " << plan.reason.in(language) << "\n";
        for (const Use& u : plan.blocking) {
            c.err << "  " << useLine(doc.project(), u) << "\n";
        }
        return kExitFailed;
    }
    // The summary goes to standard error because standard output may carry the saved file when OUT
    // is "-".
    c.err << "information: " << elementName(request.from) << " -> " << elementName(request.to) << ": "
          << plan.summary().in(language) << "\n";
    // The random source is created only once the replacement has been accepted; it feeds the save.
    auto random = seedSource(c.args);
    return saveProject(c, doc, out, *random) ? kExitOk : kExitFailed;
}

// Takes exactly FILE and TEXT, and an empty TEXT is refused before loading. Hits are printed in
// searchText's order as the place in the dialogs' language, a tab and the whole text. No hit gives
// kExitFailed, so the exit code tells whether TEXT was found.
int runSearch(CommandContext& c) {
    const auto& words = c.args.positional();
    if (words.size() != 2) {
        throw UsageError{words.size() < 2 ? "missing arguments" : "too many arguments"};
    }
    if (words[1].empty()) {
        throw UsageError{"TEXT is empty"};
    }
    ProjectDocument doc;
    if (!loaded(openProject(c, words[0], doc))) {
        return kExitUsage;
    }
    const Language language = c.dialogs.language();
    const std::vector<TextHit> hits = searchText(doc.project(), words[1]);
    for (const TextHit& h : hits) {
        c.out << h.where.in(language) << "\t" << h.text << "\n";
    }
    return hits.empty() ? kExitFailed : kExitOk;
}

} // namespace

// Same entry shape as workFileCommands: name, summary, help text, options with a value, flags, and
// the function to run.
std::vector<Command> xrefCommands() {
    return {
        {"xref",
         "list where elements are used, or every element with its use counts",
         R"(Usage: ladder-cli xref FILE [ELEMENT] [--lang en|tr]
       ladder-cli xref FILE --elements [--used] [--lang en|tr]

Prints every use of ELEMENT (Tmr3, DIn12, SmAQ4, SmAIn2, SmAEn, ErrRTC, Scr5,
AnIn1, PTC2 ...; any case), or of every element without it, one use per line,
five fields separated by tabs:

  ELEMENT  WHERE  POSITION  DETAIL  LADDER-COMMENT

  WHERE               POSITION      DETAIL
  contact             LINE:COLUMN   NO, NC, rising, falling
  coil                LINE          coil, toggle, set, reset, set-pulse,
                                    reset-pulse (Scr: timed for 1);
                                    Tmr: start, reset, gate;
                                    Cnt: count, reset, direction
  state-a, state-b    STATE         C1:STATUS, C2:STATUS (a condition on the
                                    input), unit (the state timer counts it),
                                    ON, PLS (the state sets the output)
  timer               TIMER         unit (the timer counts its pulses)
  counter-comparator  COMPARATOR    A:Cnt, A:CntPrst, A:CntCmpPrst, B:...
  analog-comparator   COMPARATOR    A:PTC, A:AnIn, A:AnCmpPrst, B:..., hysteresis
  menu                LEVEL:LINE    the menu line's parameter (tA, preset ...)
  screen              SCREEN:SUB    the sub screen's parameter, or backlight
  io-screen           0             backlight (Aux48)

Uses come in a fixed order: the ladder line by line (contacts left to right, then
the coil), state machine A and B, timers, counter and analog comparators (those
a contact reads), menu lines (of the menu, not after its end), active sub screens,
the I/O screen.

--elements prints every element instead, one per line: ELEMENT, number of contact
uses, of coil uses, of other uses, flags ("no-coil": read but nothing drives it;
"never-read": driven by a coil but read by nothing; "-": none), ladder comment;
--used leaves out elements used nowhere.
Exit 0; 2 for an ELEMENT that names none, or a FILE that did not load.
)",
         {},
         {"--elements", "--used"},
         runXref},
        {"replace",
         "replace an operand by another of its kind (Tmr3 by Tmr7) in the diagram",
         R"(Usage: ladder-cli replace FILE OLD NEW -o OUT.ldr [--lines A-B] [--contacts|--coils]
                          [--with-parameters] [--seed HEX20] [--lang en|tr]

Replaces the element OLD by NEW (of the same kind: Tmr3 by Tmr7, DIn2 by DIn5,
Aux4 by Aux9) in the ladder's contacts and coils, in lines A to B only with
--lines, in contacts only with --contacts, in coils only with --coils. With
--with-parameters the element's table row (parameters, ladder comment, comment)
moves to NEW as well (the rows of OLD and NEW change places), and so do the
references of the state machines, timers, counter and analog comparators, menu
lines and screens; then every use of OLD must move. The result is saved to
OUT.ldr as V2.4 (-o or --output; "-": standard output); what changed is told on
standard error ("information: Tmr3 -> Tmr7: 3 contacts, 2 coils, 0 references").

Refused, with the reason and the places in the way (as xref lines on standard
error), and nothing written, when: NEW is of another kind or out of range; OLD
and NEW are the same; OLD is not used where it would be replaced; coils are
replaced and the ladder already uses NEW; with --with-parameters, anything uses
NEW (or the element sharing its row, DInFlt for DIn) or a use of OLD would stay.
Exit 0 replaced and written; 1 refused (or the save failed); 2 a usage error or a
FILE that did not load.
)",
         {"-o", "--lines", "--seed"},
         {"--contacts", "--coils", "--with-parameters"},
         runReplace},
        {"search",
         "find a text in the comments, ladder comments and LCD texts",
         R"(Usage: ladder-cli search FILE TEXT [--lang en|tr]

Prints every text of the project that contains TEXT, letters in any case (I, İ, ı
and i match each other), one per line: where it is, a tab, the whole text. The
ladder's line comments come first, then the elements' ladder comments and
comments, state lines, menu lines, level prompts and run-time screens.
Exit 0 found; 1 not found; 2 a usage error or a FILE that did not load.
)",
         {},
         {},
         runSearch},
    };
}

} // namespace ladder::cli
