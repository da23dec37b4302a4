/*
 * Builds the window shared by the weekly and yearly alarm forms and keeps its entries tied to one
 * alarm at a time. The constructor lays out the title, eight tabs, the ladder comment row, an
 * empty area the subclass fills, the information line and Done. UpdateLanguage sets the captions
 * and calls refresh, which reads the selected alarm from the weekly or yearly table and then calls
 * the subclass's refreshAlarm. The comment entry opens on focus-in, remembering its alarm, and
 * commits on Return, focus-out, tab change, close or reject; while it or a grid editor is open,
 * updateTabs keeps the tabs disabled.
 */
#include "ui/alarm_form.h"

#include "model/cell_texts.h"
#include "model/codepage.h"
#include "ui/table_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ladder {

// Only builds widgets and connections; nothing is read from the project until showEvent runs
// UpdateLanguage, so captions and values stay empty until the window is first shown.
TAlarmForm::TAlarmForm(ProjectDocument& doc, UserDialogs& ui, AlarmTable table, const QString& objectName,
                       QWidget* parent)
    : TChildForm(parent), doc_(doc), ui_(ui), table_(table) {
    setObjectName(objectName);
    auto* top = new QVBoxLayout(this);
    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setAlignment(Qt::AlignCenter);
    QFont heading = TitleLabel->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    TitleLabel->setFont(heading);
    top->addWidget(TitleLabel);

    AlarmTabControl = new QTabBar(this);
    AlarmTabControl->setObjectName(QStringLiteral("AlarmTabControl"));
    AlarmTabControl->setExpanding(false);
    // Tab index i stands for alarm i + 1, which AlarmTabControlChange relies on: index 2 selects
    // alarm 3.
    for (int a = 1; a <= 8; ++a) {
        AlarmTabControl->addTab(QString::number(a));
    }
    connect(AlarmTabControl, &QTabBar::currentChanged, this,
            [this](int index) { AlarmTabControlChange(index); });
    top->addWidget(AlarmTabControl);

    auto* commentRow = new QHBoxLayout;
    LadderCommentLabel = new QLabel(this);
    LadderCommentLabel->setObjectName(QStringLiteral("LadderCommentLabel"));
    LadderCommentMaskEdit = new QLineEdit(this);
    LadderCommentMaskEdit->setObjectName(QStringLiteral("LadderCommentMaskEdit"));
    // The limit of 20 characters bounds what storeAlarmLadderComment receives from this entry.
    LadderCommentMaskEdit->setMaxLength(20);
    LadderCommentMaskEdit->setFixedWidth(LadderCommentMaskEdit->fontMetrics().averageCharWidth() * 24);
    // The filter watches focus changes, which is where the entry opens and commits (see
    // eventFilter).
    LadderCommentMaskEdit->installEventFilter(this);
    connect(LadderCommentMaskEdit, &QLineEdit::returnPressed, this, [this] { commitLadderComment(); });

    ShowLadderCommentRadioGroup = new QGroupBox(this);
    ShowLadderCommentRadioGroup->setObjectName(QStringLiteral("ShowLadderCommentRadioGroup"));
    auto* radios = new QHBoxLayout(ShowLadderCommentRadioGroup);
    radios->setContentsMargins(6, 2, 6, 2);
    // Button ids 0 and 1 are compared with the stored ShowLadderComment value in refresh, and the
    // clicked id is stored as that value.
    shown_ = new QButtonGroup(ShowLadderCommentRadioGroup);
    for (int id = 0; id < 2; ++id) {
        auto* b = new QRadioButton(ShowLadderCommentRadioGroup);
        b->setObjectName(QStringLiteral("ShowLadderCommentRadioGroup%1").arg(id));
        shown_->addButton(b, id);
        radios->addWidget(b);
    }
    // A click stores the flag at once for alarm_, the alarm currently shown, and then redraws.
    connect(shown_, &QButtonGroup::idClicked, this, [this](int id) {
        setAlarmShowLadderComment(doc_, table_, alarm_, id);
        refresh();
    });
    commentRow->addWidget(LadderCommentLabel);
    commentRow->addWidget(LadderCommentMaskEdit);
    commentRow->addWidget(ShowLadderCommentRadioGroup);
    commentRow->addStretch();
    top->addLayout(commentRow);

    // Zero spacing and margins let the subclass's grid and chart touch each other.
    gridArea_ = new QVBoxLayout;
    gridArea_->setSpacing(0);
    gridArea_->setContentsMargins(0, 0, 0, 0);
    top->addLayout(gridArea_);

    InformationLabel = new QLabel(this);
    InformationLabel->setObjectName(QStringLiteral("InformationLabel"));
    top->addWidget(InformationLabel);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    DoneButton = new QPushButton(this);
    DoneButton->setObjectName(QStringLiteral("DoneButton"));
    connect(DoneButton, &QPushButton::clicked, this, [this] { close(); });
    bottom->addWidget(DoneButton);
    top->addLayout(bottom);
}

void TAlarmForm::UpdateLanguage() {
    const Language lang = doc_.language();
    const bool weekly = table_ == AlarmTable::Weekly;
    const QString title = weekly ? qtext({"Weekly Alarms", "Haftalık Alarmlar"}, lang)
                                 : qtext({"Yearly Alarms", "Yıllık Alarmlar"}, lang);
    setWindowTitle(title);
    TitleLabel->setText(title);
    DoneButton->setText(qtext({"Done", "Tamam"}, lang));
    shown_->button(0)->setText(qtext(yesNoText(0), lang));
    shown_->button(1)->setText(qtext(yesNoText(1), lang));
    InformationLabel->setText(
        weekly
            ? qtext(
                  {"RTCWA parameters may be updated via front panel with (SET3->Password=EEE8) if \"LCD "
                   "Prog.\" is \"Yes\".",
                   "\"LCD Prog.\" \"Var\" işaretli ise RTCWA ayarları (SET3->Şifre=EEE8) ile cihaz üzerinden "
                   "güncellenebilir."},
                  lang)
            : qtext(
                  {"RTCYA parameters may be updated via front panel with (SET3->Password=EEE9) if \"LCD "
                   "Prog.\" is \"Yes\".",
                   "\"LCD Prog.\" \"Var\" işaretli ise RTCYA ayarları (SET3->Şifre=EEE9) ile cihaz üzerinden "
                   "güncellenebilir."},
                  lang));
    // The subclass's captions are set before refresh draws the grid with them.
    updateGridLanguage();
    refresh();
}

void TAlarmForm::refresh() {
    const Project& p = doc_.project();
    // alarm_ runs 1..8, so index is 0..7; the comment and the show flag are read from entry [0] of
    // that alarm.
    const auto index = static_cast<std::size_t>(alarm_ - 1);
    const bool weekly = table_ == AlarmTable::Weekly;
    const std::int32_t shown = weekly ? p.WeeklyAlarmTable[index][0].ShowLadderComment
                                      : p.YearlyAlarmTable[index][0].ShowLadderComment;
    const std::string comment = weekly ? text(p.WeeklyAlarmTable[index][0].LadderComment)
                                       : text(p.YearlyAlarmTable[index][0].LadderComment);
    // For weekly alarm 3 in English this reads "RTCWA3 Ladder Comment".
    LadderCommentLabel->setText(QStringLiteral("%1%2 %3")
                                    .arg(weekly ? QStringLiteral("RTCWA") : QStringLiteral("RTCYA"))
                                    .arg(alarm_)
                                    .arg(qtext({"Ladder Comment", "Çizim Açıklaması"}, doc_.language())));
    // Text being typed is not overwritten, so a redraw such as the one after a radio click keeps
    // it.
    if (!ladderCommentOpen_) {
        LadderCommentMaskEdit->setText(QString::fromStdString(comment));
    }
    // A damaged file may hold any flag: then neither choice is checked.
    shown_->setExclusive(false);
    // With exclusivity off, setChecked(false) can uncheck the checked button. A flag of 1 checks
    // button 1 and unchecks button 0; a flag of 5 leaves both unchecked.
    for (QAbstractButton* b : shown_->buttons()) {
        b->setChecked(shown_->id(b) == shown);
    }
    // Exclusivity returns so user clicks still switch between the two buttons.
    shown_->setExclusive(true);
    refreshAlarm();
}

void TAlarmForm::AlarmTabControlChange(int index) {
    // An index of -1 (no current tab), any index past 7 and reselecting the shown alarm change
    // nothing.
    if (index < 0 || index > 7 || index + 1 == alarm_) {
        return;
    }
    // Whatever is still open belongs to the alarm shown so far.
    commitEntries();
    alarm_ = index + 1;
    refresh();
}

void TAlarmForm::commitEntries() {
    // The grid editor is committed first, then the ladder comment, and only then are the tabs
    // re-enabled or kept off from the resulting state.
    commitGridEditor();
    commitLadderComment();
    updateTabs();
}

void TAlarmForm::commitLadderComment() {
    // Returns when nothing is open, so Return followed by the focus-out it causes stores the text
    // only once.
    if (!ladderCommentOpen_) {
        return;
    }
    // Cleared before storing so the refresh below writes the stored text back into the entry
    // instead of skipping it as open.
    ladderCommentOpen_ = false;
    // Stored under ladderCommentAlarm_, the alarm the entry was opened on, even if alarm_ has
    // changed since.
    storeAlarmLadderComment(doc_, table_, ladderCommentAlarm_, LadderCommentMaskEdit->text().toStdString(),
                            ui_);
    refresh();
    updateTabs();
}

void TAlarmForm::watchEditor(QWidget* editor) {
    editor->installEventFilter(this);
}

void TAlarmForm::updateTabs() {
    // The tabs are usable only while neither the comment entry nor a grid editor is open.
    AlarmTabControl->setEnabled(!ladderCommentOpen_ && !gridEditorOpen());
}

bool TAlarmForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LadderCommentMaskEdit) {
        if (event->type() == QEvent::FocusIn) {
            // Being shown again does not open the entry; the user going into it does.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus coming back when the window is reactivated or a popup closes does not open the
            // entry; only focus the user moves into it does.
            if (!ladderCommentOpen_ && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason) {
                ladderCommentOpen_ = true;
                // Remembered so the commit goes to this alarm whatever tab is selected later.
                ladderCommentAlarm_ = alarm_;
                updateTabs();
            }
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Leaving the application or opening a popup keeps the entry open; clicking elsewhere
            // or pressing Tab commits it.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                commitLadderComment();
            }
        }
    } else if (event->type() == QEvent::Show) {
        AlarmTabControl->setEnabled(false);
    } else if (event->type() == QEvent::Hide) {
        updateTabs();
    }
    return TChildForm::eventFilter(watched, event);
}

void TAlarmForm::showEvent(QShowEvent* event) {
    // Showing reloads captions and values from the project; TChildForm::reloadFromProject relies
    // on this to refill an open window.
    UpdateLanguage();
    TChildForm::showEvent(event);
}

void TAlarmForm::closeEvent(QCloseEvent* event) {
    // Closing stores any entry still open, so text typed without Return is kept.
    commitEntries();
    TChildForm::closeEvent(event);
}

void TAlarmForm::reject() {
    // QDialog::reject, reached for example by Escape, hides the dialog without closeEvent, so it
    // commits as well.
    commitEntries();
    TChildForm::reject();
}

// Widths beyond the column count are ignored; columns without a width keep theirs but are not
// counted in the total. Three columns of 40 with a frame of 1 give a width of 2 + 120 = 122.
void fitAlarmGrid(QTableWidget* grid, const std::vector<int>& widths) {
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < grid->columnCount() && c < static_cast<int>(widths.size()); ++c) {
        grid->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
        width += widths[static_cast<std::size_t>(c)];
    }
    // The height is both frames, the header's preferred height and every row's height, so no empty
    // band or scroll bar remains.
    int height = 2 * grid->frameWidth() + grid->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < grid->rowCount(); ++r) {
        height += grid->rowHeight(r);
    }
    grid->setFixedSize(width, height);
}

} // namespace ladder
