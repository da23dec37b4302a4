/*
 * Fills the weekly alarm window on the TAlarmForm base with a table grid of on time, off time and
 * comment for the shown alarm, and a week chart below it. A committed grid entry calls refresh;
 * the base then calls refreshAlarm, which rebinds or refreshes the grid, refits its column widths,
 * sizes the chart to the grid and redraws the alarm. The base reaches the grid's open editor
 * through gridEditorOpen and commitGridEditor.
 */
#include "ui/RTCWeeklyAlarmsUnit.h"

#include "editing/alarm_grids.h"
#include "editing/grids.h"
#include "ui/table_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ladder {

TRTCWeeklyAlarmsForm::TRTCWeeklyAlarmsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TAlarmForm(doc, ui, AlarmTable::Weekly, QStringLiteral("RTCWeeklyAlarmsForm"), parent) {
    const QString time = QStringLiteral("TimeMaskEdit");
    // The on and off time columns name the same editor, so one TimeMaskEdit serves both;
    // lineEdit(time) below returns that shared widget.
    WeeklyAlarmStringGrid = new TTableGrid(doc, ui, DesignerPage{DesignerGrid::WeeklyAlarm, 1},
                                           {{weekly_column::OnTime, time},
                                            {weekly_column::OffTime, time},
                                            {weekly_column::Comment, QStringLiteral("CommentMaskEdit")}},
                                           this);
    WeeklyAlarmStringGrid->setObjectName(QStringLiteral("WeeklyAlarmStringGrid"));
    WeeklyAlarmStringGrid->setGreyLook();
    // Refreshing after each commit keeps the week chart in step with the edited alarm.
    connect(WeeklyAlarmStringGrid, &TTableGrid::committed, this, [this] { refresh(); });
    gridArea()->addWidget(WeeklyAlarmStringGrid, 0, Qt::AlignLeft);

    WeekChart = new TWeekChart(doc, this);
    gridArea()->addWidget(WeekChart, 0, Qt::AlignLeft);
    // The day labels are the chart's own widgets: index 0 is Monday and index 6 is Sunday.
    RTCMondayLabel = WeekChart->dayLabels[0];
    RTCTuesdayLabel = WeekChart->dayLabels[1];
    RTCWednesdayLabel = WeekChart->dayLabels[2];
    RTCThursdayLabel = WeekChart->dayLabels[3];
    RTCFridayLabel = WeekChart->dayLabels[4];
    RTCSaturdayLabel = WeekChart->dayLabels[5];
    RTCSundayLabel = WeekChart->dayLabels[6];

    TimeMaskEdit = WeeklyAlarmStringGrid->lineEdit(time);
    CommentMaskEdit = WeeklyAlarmStringGrid->lineEdit(QStringLiteral("CommentMaskEdit"));
    CommentMaskEdit->setMaxLength(45);
    watchEditor(TimeMaskEdit);
    watchEditor(CommentMaskEdit);

    UpdateLanguage();
}

void TRTCWeeklyAlarmsForm::updateGridLanguage() {
    WeekChart->setLanguage(doc_.language());
}

void TRTCWeeklyAlarmsForm::refreshAlarm() {
    const DesignerPage page{DesignerGrid::WeeklyAlarm, alarm()};
    // The grid is rebound only when the alarm number changed; otherwise it just re-reads the same
    // page.
    if (WeeklyAlarmStringGrid->grid() == GridRef{page}) {
        WeeklyAlarmStringGrid->refresh();
    } else {
        WeeklyAlarmStringGrid->setGrid(page);
    }
    fitAlarmGrid(WeeklyAlarmStringGrid,
                 weeklyAlarmGridView(doc_.project(), alarm(), doc_.language()).columnWidths);
    // The chart width is taken after fitAlarmGrid, so it matches the grid's final width.
    WeekChart->setChartWidth(WeeklyAlarmStringGrid->width());
    PaintAlarms();
}

void TRTCWeeklyAlarmsForm::PaintAlarms() {
    WeekChart->setAlarm(alarm());
}

void TRTCWeeklyAlarmsForm::WeeklyAlarmStringGridDblClick(int channel, int column) {
    WeeklyAlarmStringGrid->openEditor(channel, column);
}

bool TRTCWeeklyAlarmsForm::gridEditorOpen() const {
    return WeeklyAlarmStringGrid->entryOpen();
}

// The entry is stored first and then closed, so that dropEntry does not discard the typed value.
void TRTCWeeklyAlarmsForm::commitGridEditor() {
    WeeklyAlarmStringGrid->commitEntry();
    WeeklyAlarmStringGrid->dropEntry();
}

} // namespace ladder
