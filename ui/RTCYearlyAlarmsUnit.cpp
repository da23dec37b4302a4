#include "ui/RTCYearlyAlarmsUnit.h"

#include "editing/alarm_grids.h"
#include "model/cell_texts.h"
#include "model/codepage.h"
#include "ui/table_form.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ladder {

TRTCYearlyAlarmsForm::TRTCYearlyAlarmsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TAlarmForm(doc, ui, AlarmTable::Yearly, QStringLiteral("RTCYearlyAlarmsForm"), parent) {
    YearlyAlarmStringGrid = new TNoteGrid(1, yearly_column::Count, this);
    YearlyAlarmStringGrid->setObjectName(QStringLiteral("YearlyAlarmStringGrid"));
    YearlyAlarmStringGrid->onLeave = [this](int, int, const QString& typed) {
        setYearlyComment(doc_, entryAlarm_, typed.toStdString(), ui_);
        refresh();
    };
    connect(YearlyAlarmStringGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (row == 0) {
            YearlyAlarmStringGridDblClick(column);
        }
    });
    gridArea()->addWidget(YearlyAlarmStringGrid, 0, Qt::AlignLeft);

    auto* chartRow = new QHBoxLayout;
    chartRow->setContentsMargins(0, 0, 0, 0);
    YearChart = new TYearChart(doc, this);
    chartRow->addWidget(YearChart, 0, Qt::AlignTop);
    RTCYAYearScrollBar = new QScrollBar(Qt::Vertical, this);
    RTCYAYearScrollBar->setObjectName(QStringLiteral("RTCYAYearScrollBar"));
    RTCYAYearScrollBar->setRange(TYearChart::kFirstYear, TYearChart::kLastFirstYear);
    RTCYAYearScrollBar->setSingleStep(1);
    RTCYAYearScrollBar->setPageStep(TYearChart::kYears);
    RTCYAYearScrollBar->setValue(TYearChart::kFirstYear);
    RTCYAYearScrollBar->setFixedHeight(TYearChart::kRowStep * TYearChart::kYears + 10);
    connect(RTCYAYearScrollBar, &QScrollBar::valueChanged, this,
            [this](int value) { RTCYAYearScrollBarChange(value); });
    // The bar stands beside the rows of years.
    auto* barColumn = new QVBoxLayout;
    barColumn->addSpacing(TYearChart::kOriginY - 5);
    barColumn->addWidget(RTCYAYearScrollBar);
    barColumn->addStretch();
    chartRow->addLayout(barColumn);
    chartRow->addStretch();
    gridArea()->addLayout(chartRow);

    DayNoListBox =
        makeList(QStringLiteral("DayNoListBox"), 32, [](std::int32_t c) { return yearlyDayText(c); });
    MonthNoListBox =
        makeList(QStringLiteral("MonthNoListBox"), 13, [](std::int32_t c) { return yearlyMonthText(c); });
    YearNoListBox =
        makeList(QStringLiteral("YearNoListBox"), 92, [](std::int32_t c) { return yearlyYearText(c); });

    CommentMaskEdit = new QLineEdit(this);
    CommentMaskEdit->setObjectName(QStringLiteral("CommentMaskEdit"));
    CommentMaskEdit->setMaxLength(45);
    CommentMaskEdit->hide();
    watchEditor(CommentMaskEdit);

    UpdateLanguage();
}

QListWidget* TRTCYearlyAlarmsForm::makeList(const QString& name, int count,
                                            const std::function<std::string(std::int32_t)>& text) {
    auto* list = new QListWidget(this);
    list->setObjectName(name);
    for (std::int32_t code = 0; code < count; ++code) {
        list->addItem(QString::fromStdString(text(code)));
    }
    list->hide();
    list->installEventFilter(this);
    watchEditor(list);
    connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem* item) {
        if (list == list_) {
            chooseListItem(list->row(item));
        }
    });
    return list;
}

void TRTCYearlyAlarmsForm::updateGridLanguage() {
    const GridView view = yearlyAlarmGridView(doc_.project(), alarm(), doc_.language());
    QStringList titles;
    for (const std::string& t : view.columnTitles) {
        titles << QString::fromStdString(t);
    }
    YearlyAlarmStringGrid->setHorizontalHeaderLabels(titles);
    fitAlarmGrid(YearlyAlarmStringGrid, view.columnWidths);
    YearChart->setLanguage(doc_.language());
}

void TRTCYearlyAlarmsForm::refreshAlarm() {
    const GridView view = yearlyAlarmGridView(doc_.project(), alarm(), doc_.language());
    for (int c = 0; c < view.columns() && view.rows() > 0; ++c) {
        const auto ci = static_cast<std::size_t>(c);
        YearlyAlarmStringGrid->setCell(1, c, QString::fromStdString(view.cells[0][ci]), view.red[0][ci]);
    }
    YearChart->setAlarm(alarm());
}

void TRTCYearlyAlarmsForm::RTCYAYearScrollBarChange(int value) {
    YearChart->setFirstYear(value);
}

void TRTCYearlyAlarmsForm::YearlyAlarmStringGridDblClick(int column) {
    YearlyAlarmStringGrid->commitEntry();
    closeList();
    const int a = alarm();
    const YearlyAlarmChannel& c = doc_.project().YearlyAlarmTable[static_cast<std::size_t>(a - 1)][0];
    entryAlarm_ = a;
    switch (column) {
    case yearly_column::LcdProg:
        toggleYearlyLcdProg(doc_, a);
        refresh();
        break;
    case yearly_column::OnDay:
        openListAt(DayNoListBox, YearlyField::OnDay, c.OnDay, column);
        break;
    case yearly_column::OnMonth:
        openListAt(MonthNoListBox, YearlyField::OnMonth, c.OnMonth, column);
        break;
    case yearly_column::OnYear:
        openListAt(YearNoListBox, YearlyField::OnYear, c.OnYear, column);
        break;
    case yearly_column::OffDay:
        openListAt(DayNoListBox, YearlyField::OffDay, c.OffDay, column);
        break;
    case yearly_column::OffMonth:
        openListAt(MonthNoListBox, YearlyField::OffMonth, c.OffMonth, column);
        break;
    case yearly_column::OffYear:
        openListAt(YearNoListBox, YearlyField::OffYear, c.OffYear, column);
        break;
    case yearly_column::Comment:
        YearlyAlarmStringGrid->openEntry(CommentMaskEdit, 1, column, QString::fromStdString(text(c.Comment)));
        break;
    default:
        break;
    }
}

void TRTCYearlyAlarmsForm::openListAt(QListWidget* list, YearlyField field, std::int32_t code, int column) {
    list_ = list;
    listField_ = field;
    const QRect cell = YearlyAlarmStringGrid->visualItemRect(YearlyAlarmStringGrid->item(0, column));
    const QPoint at = YearlyAlarmStringGrid->viewport()->mapTo(this, cell.topLeft());
    list->setGeometry(at.x(), at.y(), std::max(cell.width(), 60), 200);
    list->show();
    list->raise();
    list->setFocus(Qt::OtherFocusReason);
    // A code outside the list (a damaged file) opens it with nothing chosen. Set after the focus,
    // which would otherwise make the first item current.
    if (code >= 0 && code < list->count()) {
        list->setCurrentRow(code);
        list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtCenter);
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

void TRTCYearlyAlarmsForm::chooseListItem(int index) {
    if (list_ == nullptr || index < 0 || index >= list_->count()) {
        return;
    }
    const YearlyField field = listField_;
    closeList();
    setYearlyCode(doc_, entryAlarm_, field, index);
    refresh();
}

void TRTCYearlyAlarmsForm::closeList() {
    if (list_ == nullptr) {
        return;
    }
    QListWidget* list = list_;
    list_ = nullptr;
    list->hide();
}

bool TRTCYearlyAlarmsForm::gridEditorOpen() const {
    return YearlyAlarmStringGrid->entryOpen() || list_ != nullptr;
}

void TRTCYearlyAlarmsForm::commitGridEditor() {
    YearlyAlarmStringGrid->commitEntry();
    closeList();
}

bool TRTCYearlyAlarmsForm::eventFilter(QObject* watched, QEvent* event) {
    if (list_ != nullptr && watched == list_) {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                closeList();
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter chooses the highlighted item; with none highlighted it chooses nothing.
                const QList<QListWidgetItem*> selected = list_->selectedItems();
                if (!selected.isEmpty()) {
                    chooseListItem(list_->row(selected.front()));
                }
                return true;
            }
            if (key == Qt::Key_Escape) {
                closeList();
                return true;
            }
        }
    }
    return TAlarmForm::eventFilter(watched, event);
}

} // namespace ladder
