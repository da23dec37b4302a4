#pragma once
// The grids of the weekly and yearly alarm windows, without a window: what the editors and the
// printout show for one alarm.

#include "editing/tables.h"
#include "model/bitext.h"
#include "model/project.h"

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

} // namespace ladder
