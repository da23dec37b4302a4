#include "ui/RTCWeeklyAlarmsUnit.h"

#include "editing/alarm_grids.h"
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "ui/table_form.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ladder {

TRTCWeeklyAlarmsForm::TRTCWeeklyAlarmsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TAlarmForm(doc, ui, AlarmTable::Weekly, QStringLiteral("RTCWeeklyAlarmsForm"), parent) {
    WeeklyAlarmStringGrid = new TNoteGrid(4, weekly_column::Count, this);
    WeeklyAlarmStringGrid->setObjectName(QStringLiteral("WeeklyAlarmStringGrid"));
    WeeklyAlarmStringGrid->onLeave = [this](int row, int column, const QString& typed) {
        leaveEntry(row, column, typed);
    };
    connect(WeeklyAlarmStringGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { WeeklyAlarmStringGridDblClick(row + 1, column); });
    gridArea()->addWidget(WeeklyAlarmStringGrid, 0, Qt::AlignLeft);

    WeekChart = new TWeekChart(doc, this);
    gridArea()->addWidget(WeekChart, 0, Qt::AlignLeft);
    RTCMondayLabel = WeekChart->dayLabels[0];
    RTCTuesdayLabel = WeekChart->dayLabels[1];
    RTCWednesdayLabel = WeekChart->dayLabels[2];
    RTCThursdayLabel = WeekChart->dayLabels[3];
    RTCFridayLabel = WeekChart->dayLabels[4];
    RTCSaturdayLabel = WeekChart->dayLabels[5];
    RTCSundayLabel = WeekChart->dayLabels[6];

    TimeMaskEdit = new QLineEdit(this);
    TimeMaskEdit->setObjectName(QStringLiteral("TimeMaskEdit"));
    TimeMaskEdit->setInputMask(qtInputMask("!99:99;0;0"));
    TimeMaskEdit->hide();
    CommentMaskEdit = new QLineEdit(this);
    CommentMaskEdit->setObjectName(QStringLiteral("CommentMaskEdit"));
    CommentMaskEdit->setMaxLength(45);
    CommentMaskEdit->hide();
    watchEditor(TimeMaskEdit);
    watchEditor(CommentMaskEdit);

    UpdateLanguage();
}

void TRTCWeeklyAlarmsForm::updateGridLanguage() {
    const GridView view = weeklyAlarmGridView(doc_.project(), alarm(), doc_.language());
    QStringList titles;
    for (const std::string& t : view.columnTitles) {
        titles << QString::fromStdString(t);
    }
    WeeklyAlarmStringGrid->setHorizontalHeaderLabels(titles);
    fitAlarmGrid(WeeklyAlarmStringGrid, view.columnWidths);
    WeekChart->setLanguage(doc_.language());
    WeekChart->setChartWidth(WeeklyAlarmStringGrid->width());
}

void TRTCWeeklyAlarmsForm::refreshAlarm() {
    const GridView view = weeklyAlarmGridView(doc_.project(), alarm(), doc_.language());
    for (int r = 0; r < view.rows(); ++r) {
        for (int c = 0; c < view.columns(); ++c) {
            const auto ri = static_cast<std::size_t>(r);
            const auto ci = static_cast<std::size_t>(c);
            WeeklyAlarmStringGrid->setCell(r + 1, c, QString::fromStdString(view.cells[ri][ci]),
                                           view.red[ri][ci]);
        }
    }
    PaintAlarms();
}

void TRTCWeeklyAlarmsForm::PaintAlarms() {
    WeekChart->setAlarm(alarm());
}

void TRTCWeeklyAlarmsForm::WeeklyAlarmStringGridDblClick(int channel, int column) {
    if (channel < 1 || channel > 4) {
        return;
    }
    WeeklyAlarmStringGrid->commitEntry();
    const int a = alarm();
    const WeeklyAlarmChannel& c =
        doc_.project()
            .WeeklyAlarmTable[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(channel - 1)];
    const auto openTime = [&](std::int32_t minutes) {
        entryAlarm_ = a;
        WeeklyAlarmStringGrid->openEntry(TimeMaskEdit, channel, column,
                                         QString::fromStdString(weeklyTimeText(minutes)));
        TimeMaskEdit->setCursorPosition(0);
    };
    switch (column) {
    case weekly_column::LcdProg:
        toggleWeeklyFlag(doc_, a, channel, WeeklyFlag::LcdProg);
        break;
    case weekly_column::On:
        toggleWeeklyFlag(doc_, a, channel, WeeklyFlag::On);
        break;
    case weekly_column::Off:
        toggleWeeklyFlag(doc_, a, channel, WeeklyFlag::Off);
        break;
    case weekly_column::OnTime:
        if (c.OnEnabled == 1) {
            openTime(c.OnTime);
        }
        return;
    case weekly_column::OffTime:
        if (c.OffEnabled == 1) {
            openTime(c.OffTime);
        }
        return;
    case weekly_column::Comment:
        entryAlarm_ = a;
        WeeklyAlarmStringGrid->openEntry(CommentMaskEdit, channel, column,
                                         QString::fromStdString(text(c.Comment)));
        return;
    default:
        if (column >= weekly_column::FirstDay && column <= weekly_column::LastDay) {
            toggleWeeklyDay(doc_, a, channel, column - weekly_column::FirstDay + 1);
            break;
        }
        return;
    }
    refresh();
}

void TRTCWeeklyAlarmsForm::leaveEntry(int channel, int column, const QString& typed) {
    const std::string t = typed.toStdString();
    if (column == weekly_column::Comment) {
        setWeeklyComment(doc_, entryAlarm_, channel, t, ui_);
    } else {
        enterWeeklyAlarmTime(doc_, entryAlarm_, channel, column == weekly_column::OnTime, t, ui_);
    }
    refresh();
}

bool TRTCWeeklyAlarmsForm::gridEditorOpen() const {
    return WeeklyAlarmStringGrid->entryOpen();
}

void TRTCWeeklyAlarmsForm::commitGridEditor() {
    WeeklyAlarmStringGrid->commitEntry();
}

} // namespace ladder
