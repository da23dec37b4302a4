/*
 * Edits the menu design lines of the three levels, the password prompts of the levels, the
 * run-time screens (0..32, each with four sub screens) and the screen settings. It also builds the
 * grid rows and LCD previews that show them. Each editing function first checks its 1-based level,
 * line and sub numbers. Some then ask or warn through UserDialogs, and finally one doc.edit,
 * naming the changed block set, changes the project. A false return means the project was not
 * touched. The grid and preview functions only read the project, and fitLcdColumns scans
 * everything before it makes its single edit.
 */
#include "editing/lcd_design.h"

#include "editing/designers.h"
#include "editing/entry_rules.h"
#include "editing/text_fields.h"
#include "model/cell_texts.h"
#include "model/codepage.h"

#include <algorithm>

namespace ladder {
namespace {

// Every menu level holds exactly this many lines, so insert and delete shift within a fixed array
// and never grow it.
constexpr int kMenuLines = 32;
// These block sets tell doc.edit which part of the project a change touches.
constexpr BlockSet kMenus = BlockSet::of({block::MenuDesignTable});
constexpr BlockSet kLevels = BlockSet::of({block::MenuLevelTable});
constexpr BlockSet kScreens = BlockSet::of({block::RunTimeScreenTable});

bool validLevel(int level) {
    return level >= 1 && level <= 3;
}
bool validMenuLine(int line) {
    return line >= 1 && line <= kMenuLines;
}
bool validScreen(int screen) {
    // Screen 0 is the welcome screen. Several setters below also require screen >= 1, so they
    // leave it out.
    return screen >= 0 && screen <= 32;
}
bool validSub(int sub) {
    return sub >= 1 && sub <= 4;
}
bool validRow(std::int32_t row) {
    return row == 1 || row == 2;
}
bool validCol(std::int32_t col) {
    return col >= 1 && col <= 16;
}

// These accessors turn 1-based level, line and sub numbers into indices without checking them, so
// callers must validate first. The screen number is used as it is, because screen 0 exists.
std::array<MenuLine, kMenuLines>& menuList(Project& p, int level) {
    return p.MenuDesignTable[static_cast<std::size_t>(level - 1)];
}
MenuLine& menuLine(Project& p, int level, int line) {
    return menuList(p, level)[static_cast<std::size_t>(line - 1)];
}
const MenuLine& menuLine(const Project& p, int level, int line) {
    return p.MenuDesignTable[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(line - 1)];
}
MenuLevel& menuLevel(Project& p, int level) {
    return p.MenuLevelTable[static_cast<std::size_t>(level - 1)];
}
const MenuLevel& menuLevel(const Project& p, int level) {
    return p.MenuLevelTable[static_cast<std::size_t>(level - 1)];
}
SubScreen& subScreen(Project& p, int screen, int sub) {
    return p.RunTimeScreenTable[static_cast<std::size_t>(screen)][static_cast<std::size_t>(sub - 1)];
}
const SubScreen& subScreen(const Project& p, int screen, int sub) {
    return p.RunTimeScreenTable[static_cast<std::size_t>(screen)][static_cast<std::size_t>(sub - 1)];
}

// A menu line as the line commands make it: blank rows, the parameter at row 2 column 6.
MenuLine freshMenuLine(std::uint8_t endMark) {
    // Every other field is value-initialised, so a fresh line has empty rows and comment.
    MenuLine m{};
    m.EndMark = endMark;
    m.Col = 6;
    m.Row = 2;
    m.ParamNo = 1;
    return m;
}

// This returns true, after showing the error, when the text cannot be encoded in code page 1254.
// Callers put it last in their checks, so the message only appears once the numbers are valid.
bool refuseText(const std::string& text, UserDialogs& ui) {
    if (cp1254::canEncode(text)) {
        return false;
    }
    ShowMessageBox(ui, entry::notInCodePage(), MessageKind::Error);
    return true;
}

// Characters of a UTF-8 text (placeholders hold "°", two bytes, one cell).
std::size_t characters(const std::string& utf8) {
    // The lambda counts every byte that is not a UTF-8 continuation byte (10xxxxxx).
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The column a row-2 parameter must move to so that its placeholder ends at column 16, if any.
std::optional<std::int32_t> fittedColumn(std::int32_t row, std::int32_t col, const std::string& placeholder) {
    if (row != 2 || placeholder.empty() || placeholder == "?") {
        return std::nullopt; // row 1 spills on by design; an unknown placeholder cannot be fitted
    }
    const auto length = static_cast<std::int64_t>(characters(placeholder));
    // For example, column 14 with a 4-character placeholder ends at 17, so the parameter moves to
    // 16 - 4 + 1 = 13. Column 12 ends at 15 and stays where it is. The 64-bit sum keeps a large
    // stored column from overflowing.
    if (std::int64_t{col} + length - 1 <= 16) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(16 - length + 1);
}

} // namespace

// --- Menu lines ---

bool insertMenuLine(ProjectDocument& doc, int level, int line, UserDialogs& ui) {
    if (!validLevel(level) || !validMenuLine(line)) {
        return false;
    }
    if (line == kMenuLines) {
        ShowMessageBox(ui, Message(NamedMessage::MenuInsertNotAllowed), MessageKind::Warning);
        return false;
    }
    // The second button is the default, and any answer the dialog does not report as true leaves
    // the list unchanged.
    if (!ShowMessageBox(ui, Message(NamedMessage::MenuInsertQuestion), MessageKind::Warning, buttons::YesNo,
                        DefaultButton::Second)) {
        return false;
    }
    doc.edit(kMenus, [&](Project& p) {
        auto& list = menuList(p, level);
        const std::uint8_t mark = list[static_cast<std::size_t>(line - 1)].EndMark;
        std::move_backward(list.begin() + (line - 1), list.end() - 1, list.end());
        list[static_cast<std::size_t>(line - 1)] = freshMenuLine(mark);
    });
    return true;
}

bool deleteMenuLine(ProjectDocument& doc, int level, int line, UserDialogs& ui) {
    if (!validLevel(level) || !validMenuLine(line)) {
        return false;
    }
    if (!ShowMessageBox(ui, Message(NamedMessage::MenuDeleteQuestion), MessageKind::Warning, buttons::YesNo,
                        DefaultButton::Second)) {
        return false;
    }
    doc.edit(kMenus, [&](Project& p) {
        auto& list = menuList(p, level);
        // Lines line+1..32 move one up. The freed last slot gets a fresh line with EndMark 1.
        std::move(list.begin() + line, list.end(), list.begin() + (line - 1));
        list.back() = freshMenuLine(1);
    });
    return true;
}

bool moveMenuLine(ProjectDocument& doc, int level, int line, int to) {
    if (!validLevel(level) || !validMenuLine(line) || !validMenuLine(to) || line == to) {
        return false;
    }
    doc.edit(kMenus, [&](Project& p) {
        auto& list = menuList(p, level);
        const auto from = list.begin() + (line - 1);
        const auto target = list.begin() + (to - 1);
        if (line < to) {
            std::rotate(from, from + 1, target + 1);
        } else {
            std::rotate(target, from, from + 1);
        }
    });
    return true;
}

bool markAsLastLine(ProjectDocument& doc, int level, int line) {
    if (!validLevel(level) || !validMenuLine(line)) {
        return false;
    }
    doc.edit(kMenus, [&](Project& p) {
        for (int n = line; n <= kMenuLines; ++n) {
            menuLine(p, level, n).EndMark = 1;
        }
    });
    return true;
}

bool eraseLastLineMark(ProjectDocument& doc, int level, int line) {
    if (!validLevel(level) || !validMenuLine(line)) {
        return false;
    }
    doc.edit(kMenus, [&](Project& p) {
        for (int n = 1; n <= line; ++n) {
            menuLine(p, level, n).EndMark = 0;
        }
    });
    return true;
}

bool setMenuLineText(ProjectDocument& doc, int level, int line, int row, const std::string& text,
                     UserDialogs& ui) {
    if (!validLevel(level) || !validMenuLine(line) || !validRow(row) || refuseText(text, ui)) {
        return false;
    }
    doc.edit(kMenus, [&](Project& p) {
        MenuLine& m = menuLine(p, level, line);
        storeLcdLine(row == 1 ? m.Line1 : m.Line2, text);
    });
    return true;
}

// The result is the number of parameter numbers a kind offers. A result of 0 marks an unknown
// kind, which setMenuParamKind rejects and the grid shows as "?".
int menuParamNumberCount(std::int32_t kind) {
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
        return 32;
    case 4:
    case 5:
        return 48;
    case 6:
    case 7:
        return 16;
    case 8:
    case 10:
    case 11:
        return 4;
    case 9:
        return 2;
    default:
        return 0;
    }
}

std::string menuParamNoText(std::int32_t kind, std::int32_t number) {
    if (kind == 9) {
        return "PTC" + std::to_string(number) + " Offset";
    }
    if (kind == 10) {
        return "AnIn" + std::to_string(number) + " Offset";
    }
    return std::to_string(number);
}

bool setMenuParamKind(ProjectDocument& doc, int level, int line, std::int32_t kind) {
    if (!validLevel(level) || !validMenuLine(line) || menuParamNumberCount(kind) == 0) {
        return false;
    }
    doc.edit(kMenus, [&](Project& p) {
        MenuLine& m = menuLine(p, level, line);
        // ParamNo returns to 1 only when the kind actually changes. Choosing the same kind again
        // still runs an edit, but it keeps the number.
        if (m.ParamKind != kind) {
            m.ParamKind = kind;
            m.ParamNo = 1;
        }
    });
    return true;
}

bool setMenuParamNo(ProjectDocument& doc, int level, int line, std::int32_t number) {
    // The upper bound comes from the kind already stored, so the kind must be set before the
    // number.
    if (!validLevel(level) || !validMenuLine(line) || number < 1 ||
        number > menuParamNumberCount(menuLine(doc.project(), level, line).ParamKind)) {
        return false;
    }
    doc.edit(kMenus, [&](Project& p) { menuLine(p, level, line).ParamNo = number; });
    return true;
}

bool setMenuParamRow(ProjectDocument& doc, int level, int line, std::int32_t row) {
    if (!validLevel(level) || !validMenuLine(line) || !validRow(row)) {
        return false;
    }
    doc.edit(kMenus, [&](Project& p) { menuLine(p, level, line).Row = row; });
    return true;
}

bool setMenuParamCol(ProjectDocument& doc, int level, int line, std::int32_t col) {
    if (!validLevel(level) || !validMenuLine(line) || !validCol(col)) {
        return false;
    }
    doc.edit(kMenus, [&](Project& p) { menuLine(p, level, line).Col = col; });
    return true;
}

bool setMenuComment(ProjectDocument& doc, int level, int line, const std::string& text, UserDialogs& ui) {
    if (!validLevel(level) || !validMenuLine(line) || refuseText(text, ui)) {
        return false;
    }
    doc.edit(kMenus, [&](Project& p) { setText(menuLine(p, level, line).Comment, text); });
    return true;
}

// --- Level prompts ---

bool toggleLevelPassword(ProjectDocument& doc, int level) {
    // Only levels 1 and 2 can toggle their password here.
    if (level != 1 && level != 2) {
        return false;
    }
    doc.edit(kLevels, [&](Project& p) {
        std::int32_t& active = menuLevel(p, level).PasswordActive;
        active = active == 0 ? 1 : 0;
    });
    return true;
}

bool setLevelPromptText(ProjectDocument& doc, int level, int row, const std::string& text, UserDialogs& ui) {
    // The prompt text, row and column can only be changed while the level's password is active.
    if (!validLevel(level) || !validRow(row) || menuLevel(doc.project(), level).PasswordActive == 0 ||
        refuseText(text, ui)) {
        return false;
    }
    doc.edit(kLevels, [&](Project& p) {
        MenuLevel& l = menuLevel(p, level);
        setText(row == 1 ? l.Line1 : l.Line2, text);
    });
    return true;
}

namespace {
void keepPasswordOnDisplay(MenuLevel& l) {
    // The password shows as the 4-character "####". Clamping row 2 to column 13 keeps it within
    // 13..16. Row 1 is not clamped.
    if (l.Row == 2 && l.Col > 13) {
        l.Col = 13;
    }
}
} // namespace

bool setLevelPromptRow(ProjectDocument& doc, int level, std::int32_t row) {
    if (!validLevel(level) || !validRow(row) || menuLevel(doc.project(), level).PasswordActive == 0) {
        return false;
    }
    doc.edit(kLevels, [&](Project& p) {
        MenuLevel& l = menuLevel(p, level);
        l.Row = row;
        keepPasswordOnDisplay(l);
    });
    return true;
}

bool setLevelPromptCol(ProjectDocument& doc, int level, std::int32_t col) {
    if (!validLevel(level) || !validCol(col) || menuLevel(doc.project(), level).PasswordActive == 0) {
        return false;
    }
    doc.edit(kLevels, [&](Project& p) {
        MenuLevel& l = menuLevel(p, level);
        l.Col = col;
        keepPasswordOnDisplay(l);
    });
    return true;
}

// The returned text goes back into the entry box. An invalid level returns the input as typed, a
// refused entry returns the stored password, and an accepted entry returns the input while the
// normalized password is stored.
std::string enterLevelPassword(ProjectDocument& doc, int level, const std::string& text, UserDialogs& ui) {
    if (!validLevel(level)) {
        return text;
    }
    const std::string stored = ladder::text(menuLevel(doc.project(), level).Password);
    const PasswordEntry entry = normalizePassword(text);
    if (!entry.valid()) {
        // One error box is shown per invalid character, and at least one even when the count is 0.
        for (int i = 0; i < std::max(entry.invalidCharacters, 1); ++i) {
            ShowMessageBox(ui, Message(NamedMessage::PasswordCharacters), MessageKind::Error);
        }
        return stored;
    }
    // rfind with position 0 tests for a prefix, so any level 3 password beginning with "EEE" is
    // refused.
    if (level == 3 && entry.password.rfind("EEE", 0) == 0) {
        ShowMessageBox(ui, Message(NamedMessage::ReservedLevel3Password), MessageKind::Error);
        return stored;
    }
    doc.edit(kLevels, [&](Project& p) { setText(menuLevel(p, level).Password, entry.password); });
    return text;
}

// --- Run-time screens ---

bool toggleSubScreenActive(ProjectDocument& doc, int screen, int sub) {
    if (!validScreen(screen) || !validSub(sub)) {
        return false;
    }
    const Project& p = doc.project();
    // The active sub screens form a run starting at sub 1. Sub k can only be activated after sub
    // k-1 is active, and sub 1 can never be deactivated. Deactivating sub k also deactivates every
    // sub after it: with subs 1..4 active, toggling 2 leaves only sub 1.
    const bool active = subScreen(p, screen, sub).Active != 0;
    if (!active && sub > 1 && subScreen(p, screen, sub - 1).Active == 0) {
        return false; // only the next one in the run can join
    }
    if (active && sub == 1) {
        return false; // the first sub screen always takes part
    }
    doc.edit(kScreens, [&](Project& q) {
        if (!active) {
            subScreen(q, screen, sub).Active = 1;
            return;
        }
        for (int k = sub; k <= 4; ++k) {
            subScreen(q, screen, k).Active = 0;
        }
    });
    return true;
}

bool setSubScreenText(ProjectDocument& doc, int screen, int sub, int row, const std::string& text,
                      UserDialogs& ui) {
    if (!validScreen(screen) || !validSub(sub) || !validRow(row) || refuseText(text, ui)) {
        return false;
    }
    doc.edit(kScreens, [&](Project& p) {
        SubScreen& s = subScreen(p, screen, sub);
        storeLcdLine(row == 1 ? s.Line1 : s.Line2, text);
    });
    return true;
}

// Kinds 0 and 10..15 offer no numbers. The grid shows "---" for them, and setScreenParamNo rejects
// every number for them.
int screenParamNumberCount(std::int32_t kind) {
    if (kind >= 1 && kind <= 9) {
        return 32;
    }
    switch (kind) {
    case 16:
        return 2;
    case 17:
        return 4;
    case 18:
        return 16;
    default:
        return 0;
    }
}

bool setScreenParamKind(ProjectDocument& doc, int screen, int sub, std::int32_t kind) {
    // Any kind below kScreenParamKinds is accepted, including kinds without numbers. The welcome
    // screen cannot take a parameter.
    if (screen < 1 || !validScreen(screen) || !validSub(sub) || kind < 0 || kind >= kScreenParamKinds) {
        return false;
    }
    doc.edit(kScreens, [&](Project& p) {
        SubScreen& s = subScreen(p, screen, sub);
        if (s.ParamKind != kind) {
            s.ParamKind = kind;
            s.ParamNo = 1;
        }
    });
    return true;
}

bool setScreenParamNo(ProjectDocument& doc, int screen, int sub, std::int32_t number) {
    if (screen < 1 || !validScreen(screen) || !validSub(sub) || number < 1 ||
        number > screenParamNumberCount(subScreen(doc.project(), screen, sub).ParamKind)) {
        return false;
    }
    doc.edit(kScreens, [&](Project& p) { subScreen(p, screen, sub).ParamNo = number; });
    return true;
}

bool setScreenParamRow(ProjectDocument& doc, int screen, int sub, std::int32_t row) {
    if (screen < 1 || !validScreen(screen) || !validSub(sub) || !validRow(row) ||
        subScreen(doc.project(), screen, sub).ParamKind == 0) {
        return false;
    }
    doc.edit(kScreens, [&](Project& p) { subScreen(p, screen, sub).Row = row; });
    return true;
}

bool setScreenParamCol(ProjectDocument& doc, int screen, int sub, std::int32_t col) {
    if (screen < 1 || !validScreen(screen) || !validSub(sub) || !validCol(col) ||
        subScreen(doc.project(), screen, sub).ParamKind == 0) {
        return false;
    }
    doc.edit(kScreens, [&](Project& p) { subScreen(p, screen, sub).Col = col; });
    return true;
}

bool setScreenBacklight(ProjectDocument& doc, int screen, int sub, std::int32_t backlight) {
    if (screen < 1 || !validScreen(screen) || !validSub(sub) || backlight < 0 || backlight > 3) {
        return false;
    }
    doc.edit(kScreens, [&](Project& p) { subScreen(p, screen, sub).Backlight = backlight; });
    return true;
}

bool setSubScreenComment(ProjectDocument& doc, int screen, int sub, const std::string& text,
                         UserDialogs& ui) {
    if (!validScreen(screen) || !validSub(sub) || refuseText(text, ui)) {
        return false;
    }
    doc.edit(kScreens, [&](Project& p) { setText(subScreen(p, screen, sub).Comment, text); });
    return true;
}

bool enterSubScreenDuration(ProjectDocument& doc, int screen, int sub, const std::string& text,
                            UserDialogs& ui) {
    if (!validScreen(screen) || !validSub(sub)) {
        return false;
    }
    // The grid shows the duration in seconds, and an entry outside 1..240 is reported and not
    // stored.
    const auto v = entry::maskedValue(text);
    if (!v || *v < 1 || *v > 240) {
        ShowMessageBox(ui, Message(NamedMessage::ScreenDurationRange), MessageKind::Error);
        return false;
    }
    doc.edit(kScreens,
             [&](Project& p) { subScreen(p, screen, sub).Duration = static_cast<std::int32_t>(*v); });
    return true;
}

bool enterScreenLoops(ProjectDocument& doc, int screen, const std::string& text, UserDialogs& ui) {
    if (screen < 1 || !validScreen(screen)) {
        return false;
    }
    const auto v = entry::maskedValue(text);
    if (!v || *v < 1 || *v > 250) {
        ShowMessageBox(ui, entry::rangeMessage("1", "250", "1", "250"), MessageKind::Error);
        return false;
    }
    // The loop count lives on sub screen 1 only, and ScreenTotalDuration reads it from there.
    doc.edit(kScreens, [&](Project& p) { subScreen(p, screen, 1).Loops = static_cast<std::int32_t>(*v); });
    return true;
}

// The value is in tenths of a second, so 15 gives "1.5". A negative value is shown unformatted.
std::string flashTimeText(std::int64_t tenths) {
    if (tenths < 0) {
        return std::to_string(tenths);
    }
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The stored value is read back after the check, so a refused entry makes the box show the old
// time again. The accepted range 2..20 is 0.2 to 2.0 seconds.
std::string enterFlashTime(ProjectDocument& doc, bool onTime, const std::string& text, UserDialogs& ui) {
    const auto v = entry::maskedValue(text);
    if (!v || *v < 2 || *v > 20) {
        ShowMessageBox(ui, Message(NamedMessage::FlashTimeRange), MessageKind::Error);
    } else {
        doc.edit(BlockSet::of({block::ScreenSettings}), [&](Project& p) {
            (onTime ? p.ScreenSettings.FlashOnTime : p.ScreenSettings.FlashOffTime) =
                static_cast<std::int32_t>(*v);
        });
    }
    const ScreenSettingsRecord& s = doc.project().ScreenSettings;
    return flashTimeText(onTime ? s.FlashOnTime : s.FlashOffTime);
}

bool setIOScreenBacklight(ProjectDocument& doc, std::int32_t backlight) {
    // The I/O screen backlight takes 0..2, one value fewer than the sub screen backlight.
    if (backlight < 0 || backlight > 2) {
        return false;
    }
    doc.edit(BlockSet::of({block::ScreenSettings}),
             [&](Project& p) { p.ScreenSettings.IOScreenBacklight = backlight; });
    return true;
}

bool storeScreenLadderComment(ProjectDocument& doc, int screen, const std::string& text, UserDialogs& ui) {
    if (screen < 1 || !validScreen(screen) || refuseText(text, ui)) {
        return false;
    }
    doc.edit(kScreens, [&](Project& p) {
        SubScreen& s = subScreen(p, screen, 1);
        // The ladder comment and its show flag belong to sub screen 1 of the screen.
        storeLadderComment(s.LadderComment, s.ShowLadderComment, text);
    });
    return true;
}

bool setScreenShowLadderComment(ProjectDocument& doc, int screen, std::int32_t shown) {
    if (screen < 1 || !validScreen(screen) || (shown != 0 && shown != 1)) {
        return false;
    }
    doc.edit(kScreens, [&](Project& p) { subScreen(p, screen, 1).ShowLadderComment = shown; });
    return true;
}

// Sub 1 always counts, and subs 2..4 are added only up to the first inactive one. For example,
// durations 5, 10 and 20 with sub 4 inactive and 3 loops give (5 + 10 + 20) * 3 = 105.
std::int64_t ScreenTotalDuration(const Project& p, int screen) {
    if (!validScreen(screen)) {
        return 0;
    }
    std::int64_t cycle = subScreen(p, screen, 1).Duration;
    for (int k = 2; k <= 4 && subScreen(p, screen, k).Active != 0; ++k) {
        cycle += subScreen(p, screen, k).Duration;
    }
    return cycle * subScreen(p, screen, 1).Loops;
}

// Minutes and seconds are packed as minutes * 100 + seconds and padded to at least four digits.
// For example, 105 gives 145, then "0145", then "01:45". 7265 gives 12105, then "121:05".
std::string totalDurationText(std::int64_t seconds) {
    const std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
    std::string digits = std::to_string((magnitude / 60) * 100 + magnitude % 60);
    if (digits.size() < 4) {
        digits = std::string(4 - digits.size(), '0') + digits;
    }
    return (seconds < 0 ? "-" : "") + digits.substr(0, digits.size() - 2) + ":" +
           digits.substr(digits.size() - 2);
}

// --- Grids ---

namespace {
// Each column pair is English first, then Turkish. Every width starts at 0.
GridView gridOf(const BiText& title, std::initializer_list<std::pair<const char*, const char*>> columns,
                Language language) {
    GridView view;
    view.title = title.in(language);
    for (const auto& [en, tr] : columns) {
        view.columnTitles.emplace_back(language == Language::English ? en : tr);
        view.columnWidths.push_back(0);
    }
    return view;
}

void addRow(GridView& view, std::vector<std::string> cells) {
    // Each row gets one red flag per cell, all false.
    view.red.emplace_back(cells.size(), false);
    view.cells.push_back(std::move(cells));
}

// Stored values other than 0 and 1 show "?".
std::string yesNo(std::int64_t flag, Language language) {
    const BiText t = flag == 0   ? BiText{"No", "Hayır"}
                     : flag == 1 ? BiText{"Yes", "Evet"}
                                 : BiText::same("?");
    return t.in(language);
}
} // namespace

GridView menuGridView(const Project& p, int level, Language language) {
    GridView view = gridOf({"Menu Design", "Menü Tasarımı"},
                           {{"Seq.No", "Sıra No"},
                            {"Line 1", "1.Satır"},
                            {"Line 2", "2.Satır"},
                            {"Parameter", "Parametre"},
                            {"Param.No", "Param.No"},
                            {"Row", "Satır"},
                            {"Col.", "Kol."},
                            {"Comment", "Notlar"}},
                           language);
    if (!validLevel(level)) {
        return view;
    }
    for (int line = 1; line <= kMenuLines; ++line) {
        const MenuLine& m = menuLine(p, level, line);
        // A line with an end mark shows " - End" after its number.
        const BiText end = m.EndMark != 0 ? BiText{" - End", " - Son"} : BiText{};
        const bool knownKind = menuParamNumberCount(m.ParamKind) > 0;
        addRow(view, {std::to_string(line) + end.in(language), text(m.Line1), text(m.Line2),
                      menuParamKindName(m.ParamKind).in(language),
                      knownKind ? menuParamNoText(m.ParamKind, m.ParamNo) : std::string("?"),
                      std::to_string(m.Row), std::to_string(m.Col), text(m.Comment)});
    }
    return view;
}

GridView promptGridView(const Project& p, int level, Language language) {
    GridView view = gridOf({"Menu Design", "Menü Tasarımı"},
                           {{"Password Active", "Şifre Aktif"},
                            {"Line 1", "1.Satır"},
                            {"Line 2", "2.Satır"},
                            {"Password", "Şifre"},
                            {"Row", "Satır"},
                            {"Col.", "Kol."}},
                           language);
    if (!validLevel(level)) {
        return view;
    }
    const MenuLevel& l = menuLevel(p, level);
    // While the password is inactive, every field after the first shows dashes instead of the
    // stored prompt.
    if (l.PasswordActive == 0) {
        addRow(view, {yesNo(l.PasswordActive, language), "----", "----", "----", "--", "--"});
    } else {
        addRow(view, {yesNo(l.PasswordActive, language), text(l.Line1), text(l.Line2), text(l.Password),
                      std::to_string(l.Row), std::to_string(l.Col)});
    }
    return view;
}

BiText menuLevelCaption(int level) {
    const std::string n = std::to_string(level);
    return {"Level " + n, "Seviye " + n};
}

BiText screenCaption(int screen) {
    if (screen == 0) {
        return {"Welcome Screen", "Açılış Ekranı"};
    }
    const std::string n = std::to_string(screen);
    return {"Screen No: " + n + "  -  Scr" + n, "Ekran No: " + n + "  -  Scr" + n};
}

GridView screenGridView(const Project& p, int screen, Language language) {
    GridView view = gridOf({"Run Time Screens", "Güncel Ekranlar"},
                           {{"SubScr.No", "Alt Ekr.No"},
                            {"Active", "Aktif"},
                            {"Line 1", "1.Satır"},
                            {"Line 2", "2.Satır"},
                            {"Parameter", "Parametre"},
                            {"Param.No", "Param.No"},
                            {"Row", "Satır"},
                            {"Col.", "Kol."},
                            {"Duration", "Süre"},
                            {"B/Light", "Işık"},
                            {"Comment", "Notlar"}},
                           language);
    if (!validScreen(screen)) {
        return view;
    }
    for (int sub = 1; sub <= 4; ++sub) {
        const SubScreen& s = subScreen(p, screen, sub);
        // Kind 0 has no value on the display, so its row and column show "---".
        const bool noValue = s.ParamKind == 0;
        const BiText seconds{" sec.", " san."};
        addRow(view,
               {std::to_string(sub), yesNo(s.Active, language), text(s.Line1), text(s.Line2),
                screenParamKindName(s.ParamKind).in(language),
                screenParamNumberCount(s.ParamKind) > 0 ? std::to_string(s.ParamNo) : std::string("---"),
                noValue ? std::string("---") : std::to_string(s.Row),
                noValue ? std::string("---") : std::to_string(s.Col),
                std::to_string(s.Duration) + seconds.in(language), backlightName(s.Backlight).in(language),
                text(s.Comment)});
    }
    return view;
}

// --- Previews ---

namespace {
LcdView preview(std::string_view line1, std::string_view line2, std::int32_t row, std::int32_t col,
                const std::string& placeholder) {
    // The unknown placeholder "?" draws nothing. A known placeholder is converted to code page
    // 1254 bytes, and anything past column 16 is cut.
    const bool known = placeholder != "?";
    return composeLcd(line1, line2, row, col, known ? cp1254::fromUtf8(placeholder).bytes : std::string(),
                      LcdOverflow::CutAtColumn16);
}
} // namespace

LcdView menuLinePreview(const Project& p, int level, int line) {
    // Lines with an end mark are past the end of the menu, so they get an empty view.
    if (!validLevel(level) || !validMenuLine(line) || menuLine(p, level, line).EndMark != 0) {
        return {};
    }
    const MenuLine& m = menuLine(p, level, line);
    return preview(m.Line1.bytes(), m.Line2.bytes(), m.Row, m.Col,
                   ParameterPlaceholder(p, ParamTable::Menu, m.ParamKind, m.ParamNo));
}

LcdView levelPromptPreview(const Project& p, int level) {
    if (!validLevel(level) || menuLevel(p, level).PasswordActive == 0) {
        return {};
    }
    const MenuLevel& l = menuLevel(p, level);
    return preview(l.Line1.bytes(), l.Line2.bytes(), l.Row, l.Col, "####");
}

LcdView subScreenPreview(const Project& p, int screen, int sub) {
    if (!validScreen(screen) || !validSub(sub)) {
        return {};
    }
    const SubScreen& s = subScreen(p, screen, sub);
    // The welcome screen shows its two rows without a parameter placeholder.
    const std::string placeholder =
        screen == 0 ? std::string() : ParameterPlaceholder(p, ParamTable::Screen, s.ParamKind, s.ParamNo);
    return preview(s.Line1.bytes(), s.Line2.bytes(), s.Row, s.Col, placeholder);
}

// --- Column fitting ---

bool fitLcdColumns(ProjectDocument& doc) {
    const Project& p = doc.project();
    // The first pass only reads the project and stops at the first line that needs moving. When
    // nothing needs moving, it returns false without calling doc.edit.
    bool needed = false;
    for (int level = 1; level <= 3 && !needed; ++level) {
        for (int line = 1; line <= kMenuLines && !needed; ++line) {
            const MenuLine& m = menuLine(p, level, line);
            needed =
                fittedColumn(m.Row, m.Col, ParameterPlaceholder(p, ParamTable::Menu, m.ParamKind, m.ParamNo))
                    .has_value();
        }
    }
    for (int screen = 0; screen <= 32 && !needed; ++screen) {
        for (int sub = 1; sub <= 4 && !needed; ++sub) {
            const SubScreen& s = subScreen(p, screen, sub);
            needed = fittedColumn(s.Row, s.Col,
                                  ParameterPlaceholder(p, ParamTable::Screen, s.ParamKind, s.ParamNo))
                         .has_value();
        }
    }
    if (!needed) {
        return false;
    }
    // The edit checks every menu line and sub screen again, including the welcome screen, and
    // moves each one that overruns column 16.
    doc.edit(kMenus | kScreens, [](Project& q) {
        for (auto& list : q.MenuDesignTable) {
            for (MenuLine& m : list) {
                if (const auto col = fittedColumn(
                        m.Row, m.Col, ParameterPlaceholder(q, ParamTable::Menu, m.ParamKind, m.ParamNo))) {
                    m.Col = *col;
                }
            }
        }
        for (auto& screen : q.RunTimeScreenTable) {
            for (SubScreen& s : screen) {
                if (const auto col = fittedColumn(
                        s.Row, s.Col, ParameterPlaceholder(q, ParamTable::Screen, s.ParamKind, s.ParamNo))) {
                    s.Col = *col;
                }
            }
        }
    });
    return true;
}

} // namespace ladder
