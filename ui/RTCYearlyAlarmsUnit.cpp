/*
 * Fills the yearly alarm window on the TAlarmForm base with a one-row grid of on and off day,
 * month and year plus a comment, and with a year chart that has a vertical scroll bar choosing its
 * first year. Days, months and years are picked from list boxes that the grid opens as editors. A
 * committed entry triggers refresh, which leads to refreshAlarm rebinding the grid, refitting its
 * widths and redrawing the chart for the current alarm. chooseListItem and openList let callers
 * act on the open list as a click would.
 */
#include "ui/RTCYearlyAlarmsUnit.h"

#include "editing/alarm_grids.h"
#include "editing/grids.h"
#include "ui/table_form.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ladder {

TRTCYearlyAlarmsForm::TRTCYearlyAlarmsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TAlarmForm(doc, ui, AlarmTable::Yearly, QStringLiteral("RTCYearlyAlarmsForm"), parent) {
    using namespace yearly_column;
    const QString days = QStringLiteral("DayNoListBox");
    const QString months = QStringLiteral("MonthNoListBox");
    const QString years = QStringLiteral("YearNoListBox");
    // The on and off columns of each field name the same editor, so the two columns share one list
    // box for days, one for months and one for years.
    YearlyAlarmStringGrid = new TTableGrid(doc, ui, DesignerPage{DesignerGrid::YearlyAlarm, 1},
                                           {{OnDay, days},
                                            {OffDay, days},
                                            {OnMonth, months},
                                            {OffMonth, months},
                                            {OnYear, years},
                                            {OffYear, years},
                                            {Comment, QStringLiteral("CommentMaskEdit")}},
                                           this);
    YearlyAlarmStringGrid->setObjectName(QStringLiteral("YearlyAlarmStringGrid"));
    YearlyAlarmStringGrid->setGreyLook();
    connect(YearlyAlarmStringGrid, &TTableGrid::committed, this, [this] { refresh(); });
    gridArea()->addWidget(YearlyAlarmStringGrid, 0, Qt::AlignLeft);

    auto* chartRow = new QHBoxLayout;
    chartRow->setContentsMargins(0, 0, 0, 0);
    YearChart = new TYearChart(doc, this);
    chartRow->addWidget(YearChart, 0, Qt::AlignTop);
    RTCYAYearScrollBar = new QScrollBar(Qt::Vertical, this);
    RTCYAYearScrollBar->setObjectName(QStringLiteral("RTCYAYearScrollBar"));
    // The value is the first year the chart shows. It stops at kLastFirstYear, so the last page
    // still fills kYears rows, and one page step moves by a whole page of years.
    RTCYAYearScrollBar->setRange(TYearChart::kFirstYear, TYearChart::kLastFirstYear);
    RTCYAYearScrollBar->setSingleStep(1);
    RTCYAYearScrollBar->setPageStep(TYearChart::kYears);
    RTCYAYearScrollBar->setValue(TYearChart::kFirstYear);
    // The bar is as tall as the chart's kYears rows of kRowStep, plus a margin of 10.
    RTCYAYearScrollBar->setFixedHeight(TYearChart::kRowStep * TYearChart::kYears + 10);
    connect(RTCYAYearScrollBar, &QScrollBar::valueChanged, this,
            [this](int value) { RTCYAYearScrollBarChange(value); });
    // The bar stands beside the rows of years.
    auto* barColumn = new QVBoxLayout;
    // The spacing puts the top of the bar level with the chart's first row of years.
    barColumn->addSpacing(TYearChart::kOriginY - 5);
    barColumn->addWidget(RTCYAYearScrollBar);
    barColumn->addStretch();
    chartRow->addLayout(barColumn);
    chartRow->addStretch();
    gridArea()->addLayout(chartRow);

    // These are the list widgets the grid created for the names given above, fetched by those same
    // names.
    DayNoListBox = YearlyAlarmStringGrid->listBox(days);
    MonthNoListBox = YearlyAlarmStringGrid->listBox(months);
    YearNoListBox = YearlyAlarmStringGrid->listBox(years);
    CommentMaskEdit = YearlyAlarmStringGrid->lineEdit(QStringLiteral("CommentMaskEdit"));
    CommentMaskEdit->setMaxLength(45);
    for (QWidget* editor :
         std::initializer_list<QWidget*>{DayNoListBox, MonthNoListBox, YearNoListBox, CommentMaskEdit}) {
        watchEditor(editor);
    }

    UpdateLanguage();
}

void TRTCYearlyAlarmsForm::updateGridLanguage() {
    YearChart->setLanguage(doc_.language());
}

void TRTCYearlyAlarmsForm::refreshAlarm() {
    const DesignerPage page{DesignerGrid::YearlyAlarm, alarm()};
    // Rebinds the grid only when the alarm number changed; otherwise it re-reads the same page.
    if (YearlyAlarmStringGrid->grid() == GridRef{page}) {
        YearlyAlarmStringGrid->refresh();
    } else {
        YearlyAlarmStringGrid->setGrid(page);
    }
    fitAlarmGrid(YearlyAlarmStringGrid,
                 yearlyAlarmGridView(doc_.project(), alarm(), doc_.language()).columnWidths);
    YearChart->setAlarm(alarm());
}

void TRTCYearlyAlarmsForm::RTCYAYearScrollBarChange(int value) {
    // Only the chart moves. The stored alarm and the grid are untouched.
    YearChart->setFirstYear(value);
}

void TRTCYearlyAlarmsForm::YearlyAlarmStringGridDblClick(int column) {
    // The grid has a single settings row, row 1, so only the column varies.
    YearlyAlarmStringGrid->openEditor(1, column);
}

QListWidget* TRTCYearlyAlarmsForm::openList() const {
    // Gives nullptr when no editor is open or when the open editor is the comment edit rather than
    // a list.
    return qobject_cast<QListWidget*>(YearlyAlarmStringGrid->openEditorWidget());
}

void TRTCYearlyAlarmsForm::chooseListItem(int index) {
    const QListWidget* list = openList();
    // Does nothing when no list is open or when the index is outside the list.
    if (list != nullptr && index >= 0 && index < list->count()) {
        YearlyAlarmStringGrid->commitList(index);
    }
}

bool TRTCYearlyAlarmsForm::gridEditorOpen() const {
    return YearlyAlarmStringGrid->entryOpen();
}

void TRTCYearlyAlarmsForm::commitGridEditor() {
    // The entry is stored before it is dropped, so the typed value is kept.
    YearlyAlarmStringGrid->commitEntry();
    YearlyAlarmStringGrid->dropEntry();
}

} // namespace ladder
