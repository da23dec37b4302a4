#pragma once
// The edits of the menu designer and the run-time screens editor, without their windows. Each
// goes through the document's edit path, reports and asks through the message interface, and
// answers whether it stored something; a refusal leaves the project as it was.

#include "editing/tables.h"
#include "model/document.h"
#include "model/lcd_view.h"
#include "model/messages.h"

#include <cstdint>
#include <string>

namespace ladder {

// --- Menu lines (level 1..3, line 1..32) ---

// Line 32 cannot take an insert; otherwise asks (default No), loses line 32, and the new line
// keeps the end mark of the line it pushes down.
bool insertMenuLine(ProjectDocument& doc, int level, int line, UserDialogs& ui);
// Asks (default No); the lines below move up and line 32 becomes a new, marked line.
bool deleteMenuLine(ProjectDocument& doc, int level, int line, UserDialogs& ui);
// Moves a whole line to position `to`; the lines between shift by one.
bool moveMenuLine(ProjectDocument& doc, int level, int line, int to);
// Marks lines line..32 as at or after the end of the list; eraseLastLineMark clears 1..line.
bool markAsLastLine(ProjectDocument& doc, int level, int line);
bool eraseLastLineMark(ProjectDocument& doc, int level, int line);

// Row 1 or 2 of the LCD: at most 16 characters, a double quote stored as the degree sign.
bool setMenuLineText(ProjectDocument& doc, int level, int line, int row, const std::string& text,
                     UserDialogs& ui);
// A different kind starts its number at 1.
bool setMenuParamKind(ProjectDocument& doc, int level, int line, std::int32_t kind);
bool setMenuParamNo(ProjectDocument& doc, int level, int line, std::int32_t number);
bool setMenuParamRow(ProjectDocument& doc, int level, int line, std::int32_t row);
bool setMenuParamCol(ProjectDocument& doc, int level, int line, std::int32_t col);
bool setMenuComment(ProjectDocument& doc, int level, int line, const std::string& text, UserDialogs& ui);

// How many numbers the parameter list of a menu kind offers (0 for an unknown kind).
int menuParamNumberCount(std::int32_t kind);
// The "Param.No" cell: the number, or "PTC1 Offset", "AnIn3 Offset" for the offset kinds.
std::string menuParamNoText(std::int32_t kind, std::int32_t number);

// --- Level prompts ---

// Levels 1 and 2 only: level 3 always asks its password.
bool toggleLevelPassword(ProjectDocument& doc, int level);
// The prompt rows keep a double quote as it is typed. Only while the password is active.
bool setLevelPromptText(ProjectDocument& doc, int level, int row, const std::string& text, UserDialogs& ui);
// Row 2 keeps the four password characters on the display: a column above 13 becomes 13.
bool setLevelPromptRow(ProjectDocument& doc, int level, std::int32_t row);
bool setLevelPromptCol(ProjectDocument& doc, int level, std::int32_t col);
// A typed password (as the special passwords, and level 3 refuses EEE0..EEEF). Returns the text
// the entry shows afterwards.
std::string enterLevelPassword(ProjectDocument& doc, int level, const std::string& text, UserDialogs& ui);

// --- Run-time screens (screen 0..32, sub screen 1..4) ---

// Sub screen k becomes active only after k - 1; switching k off switches off k..4; 1 stays on.
bool toggleSubScreenActive(ProjectDocument& doc, int screen, int sub);
bool setSubScreenText(ProjectDocument& doc, int screen, int sub, int row, const std::string& text,
                      UserDialogs& ui);
// Screens 1..32 only (the welcome screen has no parameter and no backlight choice).
bool setScreenParamKind(ProjectDocument& doc, int screen, int sub, std::int32_t kind);
bool setScreenParamNo(ProjectDocument& doc, int screen, int sub, std::int32_t number);
bool setScreenParamRow(ProjectDocument& doc, int screen, int sub, std::int32_t row);
bool setScreenParamCol(ProjectDocument& doc, int screen, int sub, std::int32_t col);
bool setScreenBacklight(ProjectDocument& doc, int screen, int sub, std::int32_t backlight);
bool setSubScreenComment(ProjectDocument& doc, int screen, int sub, const std::string& text, UserDialogs& ui);
// 1..240 seconds.
bool enterSubScreenDuration(ProjectDocument& doc, int screen, int sub, const std::string& text,
                            UserDialogs& ui);
// 1..250, kept in sub screen 1; screens 1..32.
bool enterScreenLoops(ProjectDocument& doc, int screen, const std::string& text, UserDialogs& ui);
// The flashing times, tenths of a second 2..20 ("!9.9" entries). Returns what the entry shows
// afterwards: the stored value, accepted or not.
std::string enterFlashTime(ProjectDocument& doc, bool onTime, const std::string& text, UserDialogs& ui);
std::string flashTimeText(std::int64_t tenths); // 5 -> "0.5"
bool setIOScreenBacklight(ProjectDocument& doc, std::int32_t backlight);
// The ladder comment of coil ScrN and its LC choice, kept in sub screen 1 (screens 1..32).
bool storeScreenLadderComment(ProjectDocument& doc, int screen, const std::string& text, UserDialogs& ui);
bool setScreenShowLadderComment(ProjectDocument& doc, int screen, std::int32_t shown);

// How many numbers the parameter list of a screen kind offers (0: the kind takes none).
int screenParamNumberCount(std::int32_t kind);
// Seconds of one screen's whole cycle: the durations of sub screen 1 and of the run of active
// sub screens after it, times the loops (64-bit: a damaged file may hold anything).
std::int64_t ScreenTotalDuration(const Project& p, int screen);
// "01:20" for 80 s, "100:00" for 6000 s.
std::string totalDurationText(std::int64_t seconds);

// --- Grids as the windows show them ---

// The line grid of menu level 1..3, the password grid of a level, the sub-screen grid of screen
// 0..32 (column 0 is the row's number column; no cell is red). An invalid number gives no rows.
GridView menuGridView(const Project& p, int level, Language language);
GridView promptGridView(const Project& p, int level, Language language);
GridView screenGridView(const Project& p, int screen, Language language);

// The caption of a menu level's tab ("Level 2") and of a screen ("Welcome Screen" for screen 0,
// "Screen No: 5  -  Scr5"), as the designers and the printout show them.
BiText menuLevelCaption(int level);
BiText screenCaption(int screen);

// --- Previews ---

// The 2 x 16 cells a menu line, a level prompt or a sub screen shows: the two stored rows, then the
// placeholder of its parameter over row Row from column Col on, as far as column 16. A marked menu
// line and a level without an active password preview blank; a prompt's placeholder is "####";
// the welcome screen shows no parameter. A placeholder that cannot be determined is left out.
LcdView menuLinePreview(const Project& p, int level, int line);
LcdView levelPromptPreview(const Project& p, int level);
LcdView subScreenPreview(const Project& p, int screen, int sub);

// --- Column fitting ---

// A parameter on row 2 whose placeholder would pass column 16 moves left so that it ends there,
// for every menu line and sub screen (what an editor does on every refresh). Answers whether any
// column changed.
bool fitLcdColumns(ProjectDocument& doc);

} // namespace ladder
