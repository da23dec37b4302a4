#pragma once
// The grids of the weekly and yearly alarm windows, without a window: what the editors and the
// printout show for one alarm.

#include "editing/tables.h"
#include "model/bitext.h"
#include "model/messages.h"
#include "model/project.h"

#include <string>

namespace ladder {

// Weekly alarm 1..8: the four channels, columns "Channel No", "LCD Prog.", "ON", "ON Time", "OFF",
// "OFF Time", "Mon".."Sun", "Comment". A time whose switch is off shows "--:--"; "Yes" is red.
GridView weeklyAlarmGridView(const Project& p, int alarm, Language language);
// Yearly alarm 1..8: one row (channel 1), columns "Channel No", "LCD Prog.", the ON and OFF day,
// month and year codes as their lists name them, "Comment".
// An alarm number outside 1..8 gives the titles and no rows.
GridView yearlyAlarmGridView(const Project& p, int alarm, Language language);

// The grid columns of both windows, counted as GridView counts them (0 is "Channel No").
namespace weekly_column {
inline constexpr int Channel = 0, LcdProg = 1, On = 2, OnTime = 3, Off = 4, OffTime = 5, FirstDay = 6,
                     LastDay = 12, Comment = 13, Count = 14;
}
namespace yearly_column {
inline constexpr int Channel = 0, LcdProg = 1, OnDay = 2, OnMonth = 3, OnYear = 4, OffDay = 5, OffMonth = 6,
                     OffYear = 7, Comment = 8, Count = 9;
}

// What a double click on a cell opens. Weekly: the flags and days toggle, a time opens a masked
// "HH:MM" entry only while its switch is on, the comment a text entry. Yearly (row 1): LCD Prog.
// toggles, the dates open their lists (days "---", 1..31; months; year codes) at the stored code,
// with nothing chosen for a code outside the list.
CellEditor weeklyAlarmCellEditor(const Project& p, int alarm, int channel, int column, Language language);
CellEditor yearlyAlarmCellEditor(const Project& p, int alarm, int row, int column, Language language);

// Commits what the cell's editor took (a list position from 0, a masked time as it stands, a text,
// anything for a toggle). A day of a channel that switches nothing stays as it is. Messages go to
// ui; the outcome tells what happened and the message stays empty.
EditResult applyWeeklyAlarmEdit(ProjectDocument& doc, int alarm, int channel, int column,
                                const std::string& input, UserDialogs& ui);
EditResult applyYearlyAlarmEdit(ProjectDocument& doc, int alarm, int row, int column,
                                const std::string& input, UserDialogs& ui);

} // namespace ladder
