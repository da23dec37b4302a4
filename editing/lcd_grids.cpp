/*
 * Describes and applies the cell edits of three LCD design grids: the menu lines of a level, a
 * level's password prompt, and the sub screens of a run-time screen. Each CellEditor function says
 * what a cell offers, which is a list with its starting entry, a text entry with a length limit, a
 * toggle, a masked number or nothing. Each apply function first asks that same function, so a cell
 * with no editor answers NoEditor, and then turns the typed input into a call to the matching edit
 * from lcd_design. List inputs are zero-based positions: 1-based fields get position + 1, while
 * kinds and backlights get the position itself. The outcome comes from comparing the bytes of the
 * edited project block before and after the edit.
 */
#include "editing/lcd_grids.h"

#include "editing/designers.h"
#include "editing/lcd_design.h"
#include "model/cell_texts.h"
#include "model/codepage.h"

#include <charconv>
#include <optional>
#include <vector>

namespace ladder {
namespace {

// Lines per menu level, which is also the length of the move-target list and the last line that
// cannot take an insert.
constexpr int kMenuLines = 32;
// Width of an LCD row: the text limit of the row entries and the length of every column list.
constexpr int kLcdColumns = 16;

bool validLevel(int level) {
    return level >= 1 && level <= 3;
}

const MenuLine* menuLineAt(const Project& p, int level, int line) {
    if (!validLevel(level) || line < 1 || line > kMenuLines) {
        return nullptr;
    }
    return &p.MenuDesignTable[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(line - 1)];
}

// The prompt grid has a single row per level, so any row but 1 has no prompt.
const MenuLevel* menuLevelAt(const Project& p, int level, int row) {
    if (!validLevel(level) || row != 1) {
        return nullptr;
    }
    return &p.MenuLevelTable[static_cast<std::size_t>(level - 1)];
}

// Screen 0 (the welcome screen) through 32 are indexed as they are, while sub screens 1..4 are
// shifted to 0..3.
const SubScreen* subScreenAt(const Project& p, int screen, int sub) {
    if (screen < 0 || screen > 32 || sub < 1 || sub > 4) {
        return nullptr;
    }
    return &p.RunTimeScreenTable[static_cast<std::size_t>(screen)][static_cast<std::size_t>(sub - 1)];
}

// The list texts "1" to "count"; a count of 0 or less gives an empty list.
std::vector<std::string> numbers(int count) {
    std::vector<std::string> items;
    for (int n = 1; n <= count; ++n) {
        items.push_back(std::to_string(n));
    }
    return items;
}

// A list of 1..count whose entry is the stored 1-based value.
CellEditor numberList(int count, std::int64_t stored) {
    // Taking the value as 64-bit keeps stored - 1 from overflowing at the lowest 32-bit value; a
    // stored Row of 2 starts the list on position 1.
    return listCellEditor(numbers(count), stored - 1);
}

// Kinds are stored 0-based, so the stored value is the list position as it is, with no shift.
template <class NameOf> CellEditor kindList(int count, std::int32_t stored, NameOf name, Language language) {
    std::vector<std::string> items;
    for (int k = 0; k < count; ++k) {
        items.push_back(name(k).in(language));
    }
    return listCellEditor(std::move(items), stored);
}

// The flag is true for the LCD rows, which are stored as they are typed, and false for comments
// and the password, which are stored when the entry is left.
CellEditor textEntry(std::string start, int maxLength, bool whileTyping) {
    CellEditor e = textCellEditor(std::move(start), maxLength);
    e.storedWhileTyping = whileTyping;
    return e;
}

// A whole input as a list position, or none.
std::optional<int> positionIn(const std::string& input, int count) {
    int value = -1;
    const auto [end, ec] = std::from_chars(input.data(), input.data() + input.size(), value);
    if (input.empty() || ec != std::errc() || end != input.data() + input.size() || value < 0 ||
        value >= count) {
        return std::nullopt;
    }
    return value;
}

EditResult outcome(EditOutcome o) {
    return {o, {}};
}

// Runs one of the designers' edits and tells what it came to by the bytes of the block it edits:
// an edit that went through but left every byte as it was stored nothing.
template <class Edit> EditResult run(ProjectDocument& doc, int blockIndex, Edit&& edit) {
    // The bytes are copied before the edit runs, so the comparison below sees the block as it was.
    const auto now = blockBytes(doc.project(), blockIndex);
    const std::vector<std::byte> before(now.begin(), now.end());
    const bool accepted = edit();
    const auto after = blockBytes(doc.project(), blockIndex);
    // Any changed byte counts as Stored, whatever the edit answered; with the same bytes, a true
    // answer gives Unchanged and a false one gives Refused.
    if (!std::equal(before.begin(), before.end(), after.begin(), after.end())) {
        return outcome(EditOutcome::Stored);
    }
    return outcome(accepted ? EditOutcome::Unchanged : EditOutcome::Refused);
}

// The same for an edit whose "no" is a rule keeping things as they are, not a refusal.
template <class Edit> EditResult runKept(ProjectDocument& doc, int blockIndex, Edit&& edit) {
    // The edit's own answer is dropped, so an edit that leaves the bytes alone counts as Unchanged
    // rather than Refused.
    return run(doc, blockIndex, [&] {
        edit();
        return true;
    });
}

// A list entry: the chosen position stored by set(position), BadInput outside the list.
template <class Set>
EditResult chooseFrom(ProjectDocument& doc, int blockIndex, const std::string& input, int count, Set set) {
    // Badly formed or out-of-range input never reaches the document; with count 2 for a row, "1"
    // calls set(1).
    const auto position = positionIn(input, count);
    if (!position) {
        return outcome(EditOutcome::BadInput);
    }
    return run(doc, blockIndex, [&] { return set(*position); });
}

// runMenuCommand compares the position in this list with the menu_command values, so both
// languages must keep this order, with five entries to match kMenuCommands.
std::vector<std::string> menuCommands(Language language) {
    if (language == Language::English) {
        return {"Insert Line", "Delete Line", "Move Line", "Mark as Last Line", "Erase Last Line Mark"};
    }
    return {"Satır Ekle", "Satır Sil", "Satır Kaydır", "Son Satır; İşaretle", "Son Satır Değil"};
}
constexpr int kMenuCommands = 5;

EditResult runMenuCommand(ProjectDocument& doc, int level, int line, const std::string& input,
                          UserDialogs& ui) {
    // "2 T": move to the line at position T of the second list.
    const std::size_t space = input.find(' ');
    // With no space, substr(0, npos) takes the whole input as the command.
    const auto command = positionIn(input.substr(0, space), kMenuCommands);
    if (!command) {
        return outcome(EditOutcome::BadInput);
    }
    // With the move at position 2 as in the list, "2 5" passes this check, while "2" alone or "0
    // 5" does not.
    if ((*command == menu_command::Move) != (space != std::string::npos)) {
        return outcome(EditOutcome::BadInput); // a move needs its target, nothing else takes one
    }
    const int block = block::MenuDesignTable;
    switch (*command) {
    case menu_command::Insert:
        // The insert is still called so that its message reaches the user, but outside run,
        // because runKept would report the unchanged bytes as Unchanged instead of Refused.
        if (line == kMenuLines) {
            insertMenuLine(doc, level, line, ui); // says why not
            return outcome(EditOutcome::Refused);
        }
        return runKept(doc, block, [&] { insertMenuLine(doc, level, line, ui); });
    case menu_command::Delete:
        return runKept(doc, block, [&] { deleteMenuLine(doc, level, line, ui); });
    case menu_command::Move: {
        const auto target = positionIn(input.substr(space + 1), kMenuLines);
        if (!target) {
            return outcome(EditOutcome::BadInput);
        }
        return runKept(doc, block, [&] { moveMenuLine(doc, level, line, *target + 1); });
    }
    case menu_command::MarkAsLast:
        return runKept(doc, block, [&] { markAsLastLine(doc, level, line); });
    // The one command position left after the four cases above.
    default:
        return runKept(doc, block, [&] { eraseLastLineMark(doc, level, line); });
    }
}

// Pads to three digits for the "!999" mask: 5 gives "005" and 120 stays "120"; longer values are
// left as they are.
std::string threeDigits(std::int32_t value) {
    std::string s = std::to_string(value);
    return s.size() < 3 ? std::string(3 - s.size(), '0') + s : s;
}

} // namespace

// --- Menu lines ---

CellEditor menuLinesCellEditor(const Project& p, int level, int line, int column, Language language) {
    const MenuLine* m = menuLineAt(p, level, line);
    if (m == nullptr) {
        return {};
    }
    switch (column) {
    case menu_column::Commands: {
        // No command is preselected; choosing Move opens a second list of the 32 line numbers,
        // starting on the line being edited.
        CellEditor e = listCellEditor(menuCommands(language), -1);
        e.followUpAt = menu_command::Move;
        e.followUpItems = numbers(kMenuLines);
        e.followUpIndex = line - 1;
        return e;
    }
    case menu_column::Line1:
        return textEntry(text(m->Line1), kLcdColumns, true);
    case menu_column::Line2:
        return textEntry(text(m->Line2), kLcdColumns, true);
    case menu_column::Parameter:
        return kindList(kMenuParamKinds, m->ParamKind, menuParamKindName, language);
    // The entries come from menuParamNoText, so the offset kinds show names rather than bare
    // numbers; a kind offering no numbers leaves the cell without an editor.
    case menu_column::ParamNo: {
        const int count = menuParamNumberCount(m->ParamKind);
        if (count <= 0) {
            return {};
        }
        std::vector<std::string> items;
        for (int n = 1; n <= count; ++n) {
            items.push_back(menuParamNoText(m->ParamKind, n));
        }
        return listCellEditor(std::move(items), std::int64_t{m->ParamNo} - 1);
    }
    case menu_column::Row:
        return numberList(2, m->Row);
    case menu_column::Col:
        return numberList(kLcdColumns, m->Col);
    case menu_column::Comment:
        // Comments allow 45 characters and are stored only when the entry is left.
        return textEntry(text(m->Comment), 45, false);
    default:
        return {};
    }
}

EditResult applyMenuLinesEdit(ProjectDocument& doc, int level, int line, int column, const std::string& input,
                              UserDialogs& ui) {
    // The editor is built only to check that the cell has one and to count its list; the language
    // changes no item count, so English serves for every caller.
    const CellEditor e = menuLinesCellEditor(doc.project(), level, line, column, Language::English);
    if (e.kind == CellEditorKind::None) {
        return outcome(EditOutcome::NoEditor);
    }
    const int block = block::MenuDesignTable;
    switch (column) {
    case menu_column::Commands:
        return runMenuCommand(doc, level, line, input, ui);
    case menu_column::Line1:
    case menu_column::Line2: {
        const int row = column == menu_column::Line1 ? 1 : 2;
        return run(doc, block, [&] { return setMenuLineText(doc, level, line, row, input, ui); });
    }
    case menu_column::Parameter:
        // The chosen position is the kind itself, since kinds start at 0.
        return chooseFrom(doc, block, input, kMenuParamKinds,
                          [&](int k) { return setMenuParamKind(doc, level, line, k); });
    case menu_column::ParamNo:
        // The accepted range is taken from the list the editor offered, so it follows the current
        // kind's number count.
        return chooseFrom(doc, block, input, static_cast<int>(e.items.size()),
                          [&](int i) { return setMenuParamNo(doc, level, line, i + 1); });
    case menu_column::Row:
        return chooseFrom(doc, block, input, 2,
                          [&](int i) { return setMenuParamRow(doc, level, line, i + 1); });
    case menu_column::Col:
        return chooseFrom(doc, block, input, kLcdColumns,
                          [&](int i) { return setMenuParamCol(doc, level, line, i + 1); });
    case menu_column::Comment:
        return run(doc, block, [&] { return setMenuComment(doc, level, line, input, ui); });
    default:
        return outcome(EditOutcome::NoEditor);
    }
}

// --- Level prompts ---

CellEditor levelPromptCellEditor(const Project& p, int level, int row, int column, Language /*language*/) {
    // The Active switch can always be edited; every other prompt column has no editor while the
    // password is off.
    const MenuLevel* l = menuLevelAt(p, level, row);
    if (l == nullptr) {
        return {};
    }
    if (column == prompt_column::Active) {
        return toggleCellEditor();
    }
    if (l->PasswordActive == 0) {
        return {};
    }
    switch (column) {
    case prompt_column::Line1:
        return textEntry(text(l->Line1), kLcdColumns, true);
    case prompt_column::Line2:
        return textEntry(text(l->Line2), kLcdColumns, true);
    case prompt_column::Password:
        // Checked once, when the entry is left: a half-typed code is never stored.
        return textEntry(text(l->Password), 4, false);
    case prompt_column::Row:
        return numberList(2, l->Row);
    case prompt_column::Col:
        return numberList(kLcdColumns, l->Col);
    default:
        return {};
    }
}

EditResult applyLevelPromptEdit(ProjectDocument& doc, int level, int row, int column,
                                const std::string& input, UserDialogs& ui) {
    if (levelPromptCellEditor(doc.project(), level, row, column, Language::English).kind ==
        CellEditorKind::None) {
        return outcome(EditOutcome::NoEditor);
    }
    const int block = block::MenuLevelTable;
    switch (column) {
    case prompt_column::Active:
        // Level 3 always asks its password: the switch stays as it is.
        return runKept(doc, block, [&] { toggleLevelPassword(doc, level); });
    case prompt_column::Line1:
    case prompt_column::Line2: {
        const int r = column == prompt_column::Line1 ? 1 : 2;
        return run(doc, block, [&] { return setLevelPromptText(doc, level, r, input, ui); });
    }
    case prompt_column::Password: {
        // enterLevelPassword answers with text rather than a flag, so whether the entry may be
        // stored is worked out here from the same normalized input: it must be valid, and level 3
        // takes no password beginning with "EEE".
        const PasswordEntry entry = normalizePassword(input);
        const bool acceptable = entry.valid() && !(level == 3 && entry.password.rfind("EEE", 0) == 0);
        // If bytes stay the same, an unacceptable entry reports Refused, while an acceptable one
        // equal to the stored password reports Unchanged.
        return run(doc, block, [&] {
            enterLevelPassword(doc, level, input, ui);
            return acceptable;
        });
    }
    case prompt_column::Row:
        // Positions 0 and 1 become rows 1 and 2; the design edit keeps a row-2 prompt column
        // within 13.
        return chooseFrom(doc, block, input, 2, [&](int i) { return setLevelPromptRow(doc, level, i + 1); });
    case prompt_column::Col:
        return chooseFrom(doc, block, input, kLcdColumns,
                          [&](int i) { return setLevelPromptCol(doc, level, i + 1); });
    default:
        return outcome(EditOutcome::NoEditor);
    }
}

// --- Sub screens ---

CellEditor subScreensCellEditor(const Project& p, int screen, int sub, int column, Language language) {
    // The welcome screen, screen 0, offers only Active, the two rows, Duration and Comment.
    const SubScreen* s = subScreenAt(p, screen, sub);
    if (s == nullptr) {
        return {};
    }
    const bool welcome = screen == 0;
    switch (column) {
    case screen_column::Active:
        return toggleCellEditor();
    case screen_column::Line1:
        return textEntry(text(s->Line1), kLcdColumns, true);
    case screen_column::Line2:
        return textEntry(text(s->Line2), kLcdColumns, true);
    case screen_column::Parameter:
        if (welcome) {
            return {};
        }
        return kindList(kScreenParamKinds, s->ParamKind, screenParamKindName, language);
    case screen_column::ParamNo: {
        // Kinds whose list has no numbers, and the welcome screen, have no ParamNo editor.
        const int count = screenParamNumberCount(s->ParamKind);
        if (welcome || count <= 0) {
            return {};
        }
        return numberList(count, s->ParamNo);
    }
    case screen_column::Row:
    case screen_column::Col:
        // With kind 0 there is no placeholder to place, so Row and Col have no editor.
        if (welcome || s->ParamKind == 0) {
            return {};
        }
        return column == screen_column::Row ? numberList(2, s->Row) : numberList(kLcdColumns, s->Col);
    // A three-digit numeric mask starting from the stored duration; the 1..240 range is checked by
    // the design edit, not here.
    case screen_column::Duration: {
        CellEditor e;
        e.kind = CellEditorKind::Masked;
        e.mask = "!999;0;0";
        e.startText = threeDigits(s->Duration);
        return e;
    }
    case screen_column::Backlight:
        if (welcome) {
            return {};
        }
        // Backlights, like kinds, are stored 0-based and used directly as the list position.
        return kindList(kSubScreenBacklights, s->Backlight, backlightName, language);
    case screen_column::Comment:
        return textEntry(text(s->Comment), 45, false);
    default:
        return {};
    }
}

EditResult applySubScreensEdit(ProjectDocument& doc, int screen, int sub, int column,
                               const std::string& input, UserDialogs& ui) {
    // As with menu lines, the editor decides NoEditor and gives the length of the ParamNo list.
    const CellEditor e = subScreensCellEditor(doc.project(), screen, sub, column, Language::English);
    if (e.kind == CellEditorKind::None) {
        return outcome(EditOutcome::NoEditor);
    }
    const int block = block::RunTimeScreenTable;
    switch (column) {
    case screen_column::Active:
        // Only the next sub screen of the run joins; the first always takes part.
        return runKept(doc, block, [&] { toggleSubScreenActive(doc, screen, sub); });
    case screen_column::Line1:
    case screen_column::Line2: {
        const int row = column == screen_column::Line1 ? 1 : 2;
        return run(doc, block, [&] { return setSubScreenText(doc, screen, sub, row, input, ui); });
    }
    case screen_column::Parameter:
        return chooseFrom(doc, block, input, kScreenParamKinds,
                          [&](int k) { return setScreenParamKind(doc, screen, sub, k); });
    case screen_column::ParamNo:
        // The list length equals screenParamNumberCount of the stored kind, so position i stores
        // number i + 1.
        return chooseFrom(doc, block, input, static_cast<int>(e.items.size()),
                          [&](int i) { return setScreenParamNo(doc, screen, sub, i + 1); });
    case screen_column::Row:
        return chooseFrom(doc, block, input, 2,
                          [&](int i) { return setScreenParamRow(doc, screen, sub, i + 1); });
    case screen_column::Col:
        return chooseFrom(doc, block, input, kLcdColumns,
                          [&](int i) { return setScreenParamCol(doc, screen, sub, i + 1); });
    case screen_column::Duration:
        // The masked text goes straight to enterSubScreenDuration, which reports an out-of-range
        // value and answers false, and that answer becomes Refused.
        return run(doc, block, [&] { return enterSubScreenDuration(doc, screen, sub, input, ui); });
    case screen_column::Backlight:
        return chooseFrom(doc, block, input, kSubScreenBacklights,
                          [&](int i) { return setScreenBacklight(doc, screen, sub, i); });
    case screen_column::Comment:
        return run(doc, block, [&] { return setSubScreenComment(doc, screen, sub, input, ui); });
    default:
        return outcome(EditOutcome::NoEditor);
    }
}

} // namespace ladder
