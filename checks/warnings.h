#pragma once
// The warnings: things in the ladder program and its tables that are allowed but deserve a second
// look. They never block anything; the result is a numbered list of texts that the warning panel
// announces and the warnings window shows.

#include "model/bitext.h"
#include "model/messages.h"
#include "model/project.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ladder {

inline constexpr int kWarningKinds = 44;

// The text of warning kind 1..44 with its "|" (a number) and "~" (a timer mode letter) still in
// place; "?" for any other kind.
const BiText& WarningText(int kind);

// The letter of timer mode 0..11 ("A".."L"); "?" for any other mode.
std::string timerModeLetter(std::int64_t mode);

// A warning kind with what fills its text: the number for "|", the timer mode for "~".
struct Warning {
    int kind = 0;
    std::int64_t number = 0;
    std::int64_t mode = -1; // -1: the text has no mode letter
    bool operator==(const Warning&) const = default;
};

// The text of one warning in a language, without its running number.
std::string warningText(const Warning& w, Language language);

// The state the warnings leave behind: the list as the warnings window shows it, and what the
// warning panel and the download read.
struct WarningReport {
    Language language = Language::English;
    // The total line, an empty line, then "1. text", "2. text", ... in rule order.
    std::vector<std::string> WarningList;
    std::int32_t WarningCount = 0;
    bool WarningsPresent = false;
    // The word the warning panel shows now (1..4); a check starts it at 1.
    std::int32_t WarningWordIndex = 1;
    // The warnings themselves, in list order.
    std::vector<Warning> warnings;

    // Appends warning `kind` with every "|" replaced by number.
    void AddWarning(std::int64_t number, int kind);
    // The same, with every "~" also replaced by the letter of timer mode `mode`.
    void AddTimerWarning(std::int64_t number, std::int64_t mode, int kind);
    // Puts the total line and an empty line at the top; written even for no warnings.
    void WriteWarningTotal();

    // The panel is shown (and its word timer runs) exactly while warnings are present.
    bool panelVisible() const { return WarningsPresent; }
    // The panel's caption for the current word.
    const std::string& panelCaption() const;
    // One tick of the panel timer: the next word, 4 wrapping to 1.
    void Timer2Timer();
};

// Applies every rule to the project and returns the list, with texts in the given language.
WarningReport CheckWarnings(const Project& p, Language language);
// The same in the project's language.
WarningReport CheckWarnings(const Project& p);

// The panel's words 1..4 ("Press", "to", "view", "Warnings!"); "?" for any other index.
const BiText& warningPanelWord(std::int64_t index);

// The download's question when warnings are present (warning box, Yes and No, Yes the default).
// True: the user wants to review them, and the download does not start.
bool askToReviewWarnings(UserDialogs& ui);

} // namespace ladder
