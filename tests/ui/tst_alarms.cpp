// The weekly and yearly alarm windows driven by object name: captions in both languages, the grids'
// double clicks, the ladder comment of the alarm on its tab, commits on closing and switching
// tabs, the charts by sampled pixels, and stored values a damaged file may hold.

#include "model/codepage.h"
#include "model/operands.h"
#include "support/ui_shell.h"
#include "ui/RTCWeeklyAlarmsUnit.h"
#include "ui/RTCYearlyAlarmsUnit.h"
#include "ui/designer_forms.h"
#include "ui/laddermain.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

#include <limits>

using namespace ladder;

// Each test runs against a shell built fresh by init and stopped by cleanup, so no alarm value,
// open window or chosen tab carries over from one test to the next.
class AlarmsTest : public testing::UiShellTest {
    Q_OBJECT

  private:
    // Reassigned by every init, so its window pointers always belong to the shell of the running
    // test.
    DesignerForms forms;

    // QVERIFY returns from the function it sits in on failure, so it is wrapped in a lambda here;
    // when opening fails the failure is still recorded, but the pointer is returned anyway.
    TRTCWeeklyAlarmsForm* openWeekly() {
        [&] { QVERIFY(openByMenu("WeeklyAlarmsMenuItem", forms.weeklyAlarms)); }();
        return forms.weeklyAlarms;
    }
    TRTCYearlyAlarmsForm* openYearly() {
        [&] { QVERIFY(openByMenu("YearlyAlarmsMenuItem", forms.yearlyAlarms)); }();
        return forms.yearlyAlarms;
    }
    // Compares for exact pure red, so a blended or antialiased pixel counts as not red.
    static bool isRed(const QImage& image, int x, int y) {
        return QColor(image.pixel(x, y)) == QColor(Qt::red);
    }
    // Also true for a group without any radio buttons; it is used to see that an out-of-range
    // stored choice selects neither button.
    static bool noneChecked(QGroupBox* group) {
        for (auto* b : group->findChildren<QRadioButton*>()) {
            if (b->isChecked()) {
                return false;
            }
        }
        return true;
    }
    // Alarm and channel are 1-based as in the window, e.g. weekly(p, 3, 1) is
    // WeeklyAlarmTable[2][0].
    WeeklyAlarmChannel& weekly(Project& p, int alarm, int channel) {
        return p.WeeklyAlarmTable[static_cast<std::size_t>(alarm - 1)][static_cast<std::size_t>(channel - 1)];
    }
    // Reads the document's current project, so it shows only what a window has already committed.
    const WeeklyAlarmChannel& weekly(int alarm, int channel) const {
        return doc->project()
            .WeeklyAlarmTable[static_cast<std::size_t>(alarm - 1)][static_cast<std::size_t>(channel - 1)];
    }
    // Each yearly alarm is read through channel 0 alone.
    const YearlyAlarmChannel& yearly(int alarm) const {
        return doc->project().YearlyAlarmTable[static_cast<std::size_t>(alarm - 1)][0];
    }
    // Both alarm blocks are named to the edit, so windows opened afterwards are built from the
    // changed values.
    void editAlarms(const std::function<void(Project&)>& change) {
        doc->edit(BlockSet::of({block::WeeklyAlarmTable, block::YearlyAlarmTable}), change);
    }

  private slots:
    void initTestCase() { keepSettingsApart(); }

    // The forms need the main form that buildShell makes, so they are created after it; language 0
    // is the English row of the caption test.
    void init() {
        buildShell({.focusTakingDialogs = true});
        forms = createDesignerForms(*form);
        setLanguage(0);
        QVERIFY(showShell());
    }
    void cleanup() { stopShell(); }

    // One row per language; the index in the first column goes to setLanguage.
    void freshWindowsInBothLanguages_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("weeklyTitle");
        QTest::addColumn<QString>("onTime");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("ladderComment");
        QTest::addColumn<QString>("monday");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("yearlyTitle");
        QTest::addColumn<QString>("offYear");
        QTest::addColumn<QString>("done");
        QTest::newRow("en")
            << 0 << "Weekly Alarms"
            << "ON Time"
            << "No"
            << "RTCWA1 Ladder Comment"
            << "Monday"
            << "RTCWA parameters may be updated via front panel with (SET3->Password=EEE8) if "
               "\"LCD Prog.\" is \"Yes\"."
            << "Yearly Alarms"
            << "OFF Year"
            << "Done";
        QTest::newRow("tr")
            << 1 << "Haftalık Alarmlar"
            << "Açma Zamanı"
            << "Yok"
            << "RTCWA1 Çizim Açıklaması"
            << "Pazartesi"
            << "\"LCD Prog.\" \"Var\" işaretli ise RTCWA ayarları (SET3->Şifre=EEE8) ile cihaz "
               "üzerinden güncellenebilir."
            << "Yıllık Alarmlar"
            << "Kapatma Yılı"
            << "Tamam";
    }
    void freshWindowsInBothLanguages() {
        QFETCH(int, lang);
        QFETCH(QString, weeklyTitle);
        QFETCH(QString, onTime);
        QFETCH(QString, no);
        QFETCH(QString, ladderComment);
        QFETCH(QString, monday);
        QFETCH(QString, info);
        QFETCH(QString, yearlyTitle);
        QFETCH(QString, offYear);
        QFETCH(QString, done);
        // The language is set before the window opens, so its captions are built in that language.
        setLanguage(lang);
        TRTCWeeklyAlarmsForm* w = openWeekly();
        QVERIFY(w->isVisible());
        QVERIFY(form->mainFormInert());
        QCOMPARE(w->windowTitle(), weeklyTitle);
        QCOMPARE(w->TitleLabel->text(), weeklyTitle);
        // Eight alarm tabs named by their number, e.g. index 7 reads "8"; a fresh window opens on
        // the first.
        QCOMPARE(w->AlarmTabControl->count(), 8);
        QCOMPARE(w->AlarmTabControl->tabText(7), QStringLiteral("8"));
        QCOMPARE(w->AlarmTabControl->currentIndex(), 0);
        QCOMPARE(w->WeeklyAlarmStringGrid->horizontalHeaderItem(3)->text(), onTime);
        // Column 0 holds the channel number. On a fresh channel, column 1 (LCD Prog.) reads "No",
        // and the ON time in column 3 shows dashes because ON is not enabled.
        QCOMPARE(cell(w->WeeklyAlarmStringGrid, 4, 0), QStringLiteral("4"));
        QCOMPARE(cell(w->WeeklyAlarmStringGrid, 1, 1), no);
        QCOMPARE(cell(w->WeeklyAlarmStringGrid, 1, 3), QStringLiteral("--:--"));
        QCOMPARE(w->LadderCommentLabel->text(), ladderComment);
        QCOMPARE(w->LadderCommentMaskEdit->text(), QString());
        // Button 0 of the show-comment group is the "No" choice, checked while the stored value is
        // 0.
        auto* shownNo = w->findChild<QRadioButton*>(QStringLiteral("ShowLadderCommentRadioGroup0"));
        QCOMPARE(shownNo->text(), no);
        QVERIFY(shownNo->isChecked());
        QCOMPARE(w->RTCMondayLabel->text(), monday);
        QCOMPARE(w->InformationLabel->text(), info);
        QCOMPARE(w->DoneButton->text(), done);
        // Done hides the window and gives the main form back its input.
        QTest::mouseClick(w->DoneButton, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!form->mainFormInert());

        TRTCYearlyAlarmsForm* y = openYearly();
        QCOMPARE(y->windowTitle(), yearlyTitle);
        // In the yearly grid, column 7 is the OFF year and column 4 the ON year, which starts at
        // the "---" entry.
        QCOMPARE(y->YearlyAlarmStringGrid->horizontalHeaderItem(7)->text(), offYear);
        QCOMPARE(cell(y->YearlyAlarmStringGrid, 1, 0), QStringLiteral("1"));
        QCOMPARE(cell(y->YearlyAlarmStringGrid, 1, 4), QStringLiteral("---"));
        // QString::replace changes ladderComment itself, so the expected text is the weekly
        // caption with the prefix swapped, e.g. "RTCYA1 Ladder Comment".
        QCOMPARE(y->LadderCommentLabel->text(),
                 ladderComment.replace(QStringLiteral("RTCWA"), QStringLiteral("RTCYA")));
        // The year bar runs from 2009 to 2089 and starts at its minimum.
        QCOMPARE(y->RTCYAYearScrollBar->minimum(), 2009);
        QCOMPARE(y->RTCYAYearScrollBar->maximum(), 2089);
        QCOMPARE(y->RTCYAYearScrollBar->value(), 2009);
        // The weekly text names EEE8 and the yearly text EEE9, in both languages.
        QVERIFY(y->InformationLabel->text().contains(QStringLiteral("EEE9")));
        // Closing by the window manager releases the main form just as Done does.
        y->close();
        QVERIFY(!form->mainFormInert());
    }

    void weeklyDoubleClicks() {
        TRTCWeeklyAlarmsForm* w = openWeekly();
        TNoteGrid* g = w->WeeklyAlarmStringGrid;
        // A channel that switches nothing has neither time entries nor days.
        w->WeeklyAlarmStringGridDblClick(2, 3);
        QVERIFY(!w->TimeMaskEdit->isVisible());
        // A day cannot be set while neither ON nor OFF is enabled, so Monday stays 0.
        w->WeeklyAlarmStringGridDblClick(2, 6);
        QCOMPARE(weekly(1, 2).Days[0], 0);

        // A real double click on "LCD Prog." toggles it, red at "Yes".
        const QRect lcd = g->visualItemRect(g->item(1, 1));
        // The view takes a double click only on the cell it saw pressed first.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, lcd.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, lcd.center());
        QCOMPARE(weekly(1, 2).LcdProg, 1);
        QCOMPARE(cell(g, 2, 1), QStringLiteral("Yes"));
        QVERIFY(red(g, 2, 1));

        // OnTime is still 0, so enabling ON shows it as 00:00.
        w->WeeklyAlarmStringGridDblClick(2, 2); // ON
        QCOMPARE(weekly(1, 2).OnEnabled, 1);
        QCOMPARE(cell(g, 2, 3), QStringLiteral("00:00"));
        w->WeeklyAlarmStringGridDblClick(2, 6); // Monday, now allowed
        QCOMPARE(weekly(1, 2).Days[0], 1);
        QVERIFY(red(g, 2, 6));

        // Each row starts from the value the row before it stored, so a refused row expects the
        // earlier value: "2359" gives 23*60+59 = 1439, and "2400" and minute 60 are refused while
        // keeping 1439. A blank counts as zero, so "" stores 0 and "073" reads as 07:30, giving
        // 450.
        struct Case {
            const char* typed;
            std::int32_t stored;
            bool refused;
        };
        for (const Case& c : {Case{"2359", 1439, false}, Case{"2400", 1439, true}, Case{"1260", 1439, true},
                              Case{"", 0, false}, Case{"073", 450, false}, Case{"0730", 450, false}}) {
            // Cleared for each row, so only that row's messages are counted.
            ui->shown.clear();
            w->WeeklyAlarmStringGridDblClick(2, 3);
            QVERIFY(w->TimeMaskEdit->isVisible());
            // While the time entry is open the tabs are off, so the entry cannot move to another
            // alarm.
            QVERIFY(!w->AlarmTabControl->isEnabled());
            retype(w->TimeMaskEdit, QString::fromLatin1(c.typed));
            QTest::keyClick(w->TimeMaskEdit, Qt::Key_Return);
            QVERIFY2(weekly(1, 2).OnTime == c.stored, c.typed);
            QCOMPARE(ui->shown.size(), c.refused ? std::size_t{1} : std::size_t{0});
            if (c.refused) {
                QCOMPARE(ui->shown.front().text.en, std::string("Wrong time value..."));
            }
            QVERIFY(w->AlarmTabControl->isEnabled());
        }
        QCOMPARE(cell(g, 2, 3), QStringLiteral("07:30"));

        // Switching ON off hides the time and keeps it.
        w->WeeklyAlarmStringGridDblClick(2, 2);
        QCOMPARE(cell(g, 2, 3), QStringLiteral("--:--"));
        QCOMPARE(weekly(1, 2).OnTime, 450);
        w->WeeklyAlarmStringGridDblClick(2, 2);
        QCOMPARE(cell(g, 2, 3), QStringLiteral("07:30"));

        // Enabling OFF makes its time column editable; "1700" gives 17*60 = 1020 minutes.
        w->WeeklyAlarmStringGridDblClick(2, 4); // OFF
        w->WeeklyAlarmStringGridDblClick(2, 5);
        QVERIFY(w->TimeMaskEdit->isVisible());
        retype(w->TimeMaskEdit, QStringLiteral("1700"));
        QTest::keyClick(w->TimeMaskEdit, Qt::Key_Return);
        QCOMPARE(weekly(1, 2).OffTime, 17 * 60);

        // The comment entry is capped at 45 characters and commits on Return into the channel's
        // Comment field.
        w->WeeklyAlarmStringGridDblClick(2, 13);
        QVERIFY(w->CommentMaskEdit->isVisible());
        QCOMPARE(w->CommentMaskEdit->maxLength(), 45);
        retype(w->CommentMaskEdit, QStringLiteral("Kazan dairesi"));
        QTest::keyClick(w->CommentMaskEdit, Qt::Key_Return);
        QCOMPARE(text(weekly(1, 2).Comment), std::string("Kazan dairesi"));
        QCOMPARE(cell(g, 2, 13), QStringLiteral("Kazan dairesi"));
        w->close();
    }

    void yearlyDoubleClicks() {
        TRTCYearlyAlarmsForm* y = openYearly();
        TNoteGrid* g = y->YearlyAlarmStringGrid;
        // The yearly grid has a single row, so the double click takes only a column; column 1
        // toggles LCD Prog.
        y->YearlyAlarmStringGridDblClick(1);
        QCOMPARE(yearly(1).LcdProg, 1);
        QVERIFY(red(g, 1, 1));

        // Each row names the column, the list it opens, the row to pick, the field that should
        // receive it and the grid text expected. The stored value is the list row itself, not its
        // text: year row 16 reads "24" and row 91 reads "99", while day and month rows read their
        // own number.
        struct Case {
            int column;
            QListWidget* list;
            int chosen;
            const std::int32_t YearlyAlarmChannel::*field;
            QString shown;
        };
        for (const Case& c : {Case{2, y->DayNoListBox, 31, &YearlyAlarmChannel::OnDay, "31"},
                              Case{3, y->MonthNoListBox, 12, &YearlyAlarmChannel::OnMonth, "12"},
                              Case{4, y->YearNoListBox, 16, &YearlyAlarmChannel::OnYear, "24"},
                              Case{5, y->DayNoListBox, 1, &YearlyAlarmChannel::OffDay, "1"},
                              Case{6, y->MonthNoListBox, 2, &YearlyAlarmChannel::OffMonth, "2"},
                              Case{7, y->YearNoListBox, 91, &YearlyAlarmChannel::OffYear, "99"}}) {
            y->YearlyAlarmStringGridDblClick(c.column);
            // openList() is the list the last double click opened.
            QCOMPARE(y->openList(), c.list);
            QVERIFY(c.list->isVisible());
            QCOMPARE(c.list->currentRow(), 0); // the stored "---"
            QVERIFY(!y->AlarmTabControl->isEnabled());
            // A click on the item chooses it.
            c.list->scrollToItem(c.list->item(c.chosen));
            QTest::mouseClick(c.list->viewport(), Qt::LeftButton, {},
                              c.list->visualItemRect(c.list->item(c.chosen)).center());
            // A choice closes the list and gives the tabs back.
            QVERIFY(!c.list->isVisible());
            QVERIFY(y->AlarmTabControl->isEnabled());
            QCOMPARE(yearly(1).*c.field, c.chosen);
            QCOMPARE(cell(g, 1, c.column), c.shown);
        }
        // Opened again, the list shows the stored code; Escape chooses nothing.
        y->YearlyAlarmStringGridDblClick(4);
        QCOMPARE(y->YearNoListBox->currentRow(), 16);
        QTest::keyClick(y->YearNoListBox, Qt::Key_Escape);
        QVERIFY(!y->YearNoListBox->isVisible());
        QVERIFY(y->isVisible());
        QCOMPARE(yearly(1).OnYear, 16);

        // Column 8 is the yearly comment.
        y->YearlyAlarmStringGridDblClick(8);
        QVERIFY(y->CommentMaskEdit->isVisible());
        retype(y->CommentMaskEdit, QStringLiteral("Summer season"));
        QTest::keyClick(y->CommentMaskEdit, Qt::Key_Return);
        QCOMPARE(text(yearly(1).Comment), std::string("Summer season"));
        y->close();
    }

    void ladderCommentBelongsToTheAlarmOfItsTab() {
        TRTCWeeklyAlarmsForm* w = openWeekly();
        // Tab index 2 is alarm 3; its ladder comment lives in channel 1 of that alarm.
        w->AlarmTabControl->setCurrentIndex(2);
        QCOMPARE(w->LadderCommentLabel->text(), QStringLiteral("RTCWA3 Ladder Comment"));
        retype(w->LadderCommentMaskEdit, QStringLiteral("Pump schedule"));
        // Typing into the ladder comment turns the tabs off until the entry is left.
        QVERIFY(!w->AlarmTabControl->isEnabled());
        w->WeeklyAlarmStringGrid->setFocus(); // leaving the entry stores it
        QVERIFY(w->AlarmTabControl->isEnabled());
        // Committing a non-empty text also sets ShowLadderComment to 1 and checks the "Yes"
        // button; alarm 1 stays untouched, and the contact text for RTCWA 3 reads the same string.
        QCOMPARE(text(weekly(3, 1).LadderComment), std::string("Pump schedule"));
        QCOMPARE(weekly(3, 1).ShowLadderComment, 1);
        QCOMPARE(text(weekly(1, 1).LadderComment), std::string());
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("ShowLadderCommentRadioGroup1"))->isChecked());
        QCOMPARE(QString::fromStdString(ContactLadderComment(doc->project(), kind::RTCWA, 3).text),
                 QStringLiteral("Pump schedule"));
        // "No" hides it again, the text stays.
        w->findChild<QRadioButton*>(QStringLiteral("ShowLadderCommentRadioGroup0"))->click();
        QCOMPARE(weekly(3, 1).ShowLadderComment, 0);
        QCOMPARE(text(weekly(3, 1).LadderComment), std::string("Pump schedule"));
        w->close();
        // The tab stays selected for the next opening.
        openWeekly();
        QCOMPARE(w->AlarmTabControl->currentIndex(), 2);
        QCOMPARE(w->LadderCommentMaskEdit->text(), QStringLiteral("Pump schedule"));
        w->close();

        TRTCYearlyAlarmsForm* y = openYearly();
        y->AlarmTabControl->setCurrentIndex(2);
        // In the yearly window, Return commits the ladder comment and sets its show flag.
        retype(y->LadderCommentMaskEdit, QStringLiteral("Holidays"));
        QTest::keyClick(y->LadderCommentMaskEdit, Qt::Key_Return);
        QCOMPARE(text(yearly(3).LadderComment), std::string("Holidays"));
        QCOMPARE(yearly(3).ShowLadderComment, 1);
        y->close();
    }

    void openEntriesAreCommittedIntoTheirAlarm() {
        TRTCWeeklyAlarmsForm* w = openWeekly();
        // Closing by the title bar stores the comment being typed.
        w->WeeklyAlarmStringGridDblClick(1, 13);
        QTest::keyClicks(w->CommentMaskEdit, QStringLiteral("Typed"));
        w->close();
        QCOMPARE(text(weekly(1, 1).Comment), std::string("Typed"));
        QVERIFY(!form->mainFormInert());

        // A tab change with an entry open stores it into the alarm it was opened on.
        openWeekly();
        // The entry belongs to alarm 1 channel 2. Switching to index 4 (alarm 5) stores the text
        // into alarm 1 first, then shows alarm 5's empty comment.
        w->WeeklyAlarmStringGridDblClick(2, 13);
        QTest::keyClicks(w->CommentMaskEdit, QStringLiteral("Alarm one"));
        w->AlarmTabControl->setCurrentIndex(4);
        QCOMPARE(text(weekly(1, 2).Comment), std::string("Alarm one"));
        QCOMPARE(text(weekly(5, 2).Comment), std::string());
        QCOMPARE(cell(w->WeeklyAlarmStringGrid, 2, 13), QString());
        // The ladder comment typed on alarm 5 is committed when the tab goes back to index 0.
        retype(w->LadderCommentMaskEdit, QStringLiteral("Fifth"));
        w->AlarmTabControl->setCurrentIndex(0);
        QCOMPARE(text(weekly(5, 1).LadderComment), std::string("Fifth"));
        QCOMPARE(text(weekly(1, 1).LadderComment), std::string());
        w->close();

        TRTCYearlyAlarmsForm* y = openYearly();
        y->YearlyAlarmStringGridDblClick(8);
        QTest::keyClicks(y->CommentMaskEdit, QStringLiteral("Closed"));
        QTest::keyClick(y, Qt::Key_Escape); // the window's Escape closes it, committing first
        QVERIFY(!y->isVisible());
        QCOMPARE(text(yearly(1).Comment), std::string("Closed"));
    }

    // A message box takes the focus from the time entry: that is not leaving it, so a refused
    // time is refused once, and the tabs come back when the entry closes.
    void aMessageBoxTakingTheFocusRefusesATimeOnce() {
        // Makes the scripted box take the focus, as a real modal box would.
        dialogs->takeFocus = true;
        // ON must be enabled for column 3 to open a time entry.
        editAlarms([this](Project& p) { weekly(p, 1, 1).OnEnabled = 1; });
        TRTCWeeklyAlarmsForm* w = openWeekly();
        w->WeeklyAlarmStringGridDblClick(1, 3);
        retype(w->TimeMaskEdit, QStringLiteral("2400"));
        // The entry holds the focus before Return, so the later focus change comes only from the
        // box.
        QCOMPARE(QApplication::focusWidget(), w->TimeMaskEdit);
        QTest::keyClick(w->TimeMaskEdit, Qt::Key_Return);
        // One refusal, the stored time left at 0, the entry closed and the tabs back; closing the
        // window adds no second message.
        QCOMPARE(ui->shown.size(), std::size_t{1});
        QCOMPARE(weekly(1, 1).OnTime, 0);
        QVERIFY(!w->TimeMaskEdit->isVisible());
        QVERIFY(w->AlarmTabControl->isEnabled());
        w->close();
        QCOMPARE(ui->shown.size(), std::size_t{1});
    }

    void weekChartMarksMondayWorkingHours() {
        editAlarms([this](Project& p) {
            // Alarm 4 channel 2 is on from 8:00 (480) to 17:00 (1020) on Monday only; tab index 3
            // shows alarm 4.
            WeeklyAlarmChannel& c = weekly(p, 4, 2);
            c.OnEnabled = 1;
            c.OnTime = 8 * 60;
            c.OffEnabled = 1;
            c.OffTime = 17 * 60;
            c.Days[0] = 1;
        });
        TRTCWeeklyAlarmsForm* w = openWeekly();
        w->AlarmTabControl->setCurrentIndex(3);
        // The chart starts at the grid's left edge, right under it.
        QCOMPARE(w->WeekChart->geometry().left(), w->WeeklyAlarmStringGrid->geometry().left());
        // QRect::bottom() is the last row the grid covers, so +1 is the first row below it.
        QCOMPARE(w->WeekChart->geometry().top(), w->WeeklyAlarmStringGrid->geometry().bottom() + 1);
        const QImage image = w->WeekChart->grab().toImage();
        // The x of an hour's line is kHoursLeft + hour * kHourWidth. Each day row is sampled 8
        // pixels below its top across the whole day; red is expected only on Monday, from line8 up
        // to but not including line17.
        const int line8 = TWeekChart::kHoursLeft + 8 * TWeekChart::kHourWidth;
        const int line17 = TWeekChart::kHoursLeft + 17 * TWeekChart::kHourWidth;
        for (int d = 1; d <= 7; ++d) {
            const int y = TWeekChart::kOriginY + TWeekChart::kRowStep * (d - 1) + 8;
            for (int x = TWeekChart::kHoursLeft; x <= TWeekChart::kHoursLeft + 24 * TWeekChart::kHourWidth;
                 ++x) {
                const bool expected = d == 1 && x >= line8 && x < line17;
                QVERIFY2(isRed(image, x, y) == expected,
                         qPrintable(QStringLiteral("day %1 x %2").arg(d).arg(x)));
            }
        }
        // At the 17:00 line Monday's pixel is black, so the bar stops before the OFF line.
        QCOMPARE(QColor(image.pixel(line17, TWeekChart::kOriginY + 8)), QColor(Qt::black));
        // Every change redraws: Tuesday joins.
        w->WeeklyAlarmStringGridDblClick(2, 7);
        const QImage after = w->WeekChart->grab().toImage();
        QVERIFY(isRed(after, line8 + 5, TWeekChart::kOriginY + TWeekChart::kRowStep + 8));
        w->close();
    }

    void yearChartMarksTheSummerOfEveryYear() {
        // Alarm 1 runs from 1 June to 31 August with its years left at 0, so every shown year gets
        // the same summer bar.
        editAlarms([](Project& p) {
            YearlyAlarmChannel& c = p.YearlyAlarmTable[0][0];
            c.OnDay = 1;
            c.OnMonth = 6;
            c.OffDay = 31;
            c.OffMonth = 8;
        });
        TRTCYearlyAlarmsForm* y = openYearly();
        TYearChart* chart = y->YearChart;
        QCOMPARE(chart->geometry().left(), y->YearlyAlarmStringGrid->geometry().left());
        const auto check = [&] {
            const QImage image = chart->grab().toImage();
            for (int k = 0; k < TYearChart::kYears; ++k) {
                const int yy = TYearChart::kOriginY + TYearChart::kRowStep * k + 6;
                for (int m = 5; m <= 9; ++m) {
                    // Each month is sampled 31 pixels into its column and 6 below the row top;
                    // months 5 and 9 frame the summer and must stay unmarked.
                    const int x = TYearChart::kMonthsLeft + TYearChart::kMonthWidth * (m - 1) + 31;
                    QVERIFY2(isRed(image, x, yy) == (m >= 6 && m <= 8),
                             qPrintable(QStringLiteral("row %1 month %2").arg(k).arg(m)));
                }
            }
        };
        check();
        // 2089 is the bar's maximum; the chart then starts there, and the summer is still marked
        // in every row.
        y->RTCYAYearScrollBar->setValue(2089);
        QCOMPARE(chart->firstYear(), 2089);
        check();
        // The rows name 2089..2098: compare each year's place with the number written there.
        const QImage image = chart->grab().toImage();
        for (int k = 0; k < TYearChart::kYears; ++k) {
            // The expected image draws only the year number on white at yearTextOrigin(k).
            // drawText takes a baseline, hence the added ascent. The 36-pixel-wide place is then
            // compared after converting to the grab's pixel format, since QImage equality also
            // needs the formats to match.
            QPixmap expected(chart->size());
            expected.fill(Qt::white);
            {
                QPainter painter(&expected);
                painter.setFont(alarmChartFont(*chart));
                painter.setPen(Qt::black);
                const QPoint at = TYearChart::yearTextOrigin(k);
                painter.drawText(at.x(), at.y() + QFontMetrics(painter.font()).ascent(),
                                 QString::number(2089 + k));
            }
            const QRect place(TYearChart::yearTextOrigin(k), QSize(36, TYearChart::kRowStep));
            QCOMPARE(image.copy(place), expected.toImage().copy(place).convertToFormat(image.format()));
        }
        // QScrollBar clamps 2100 to its maximum, so the first year stays 2089.
        y->RTCYAYearScrollBar->setValue(2100);
        QCOMPARE(chart->firstYear(), 2089);
        y->close();
    }

    void ladderDoubleClicksOpenTheAlarmWindows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("window");
        QTest::newRow("RTCWA") << int{kind::RTCWA} << "RTCWeeklyAlarmsForm";
        QTest::newRow("RTCYA") << int{kind::RTCYA} << "RTCYearlyAlarmsForm";
    }
    void ladderDoubleClicksOpenTheAlarmWindows() {
        QFETCH(int, kind);
        QFETCH(QString, window);
        // Puts a contact of the row's kind with number 2 at ladder cell (1, 3); the double click
        // there must open the window found by its object name.
        doc->edit(block::Ladder, [kind](Project& p) { contactCell(p, 1, 3) = {kind, 2, 0}; });
        form->LadderDrawGridDblClick({1, 3});
        auto* w = form->findChild<TChildForm*>(window);
        QVERIFY(w != nullptr && w->isVisible());
        QVERIFY(form->mainFormInert());
        w->close();
        QVERIFY(!form->mainFormInert());
    }

    void damagedValuesIndexNothing() {
        editAlarms([this](Project& p) {
            // Every alarm's channel 1 gets values outside any valid range, including both int32
            // extremes, out-of-range days and show flags of 9 and -1.
            for (int a = 1; a <= 8; ++a) {
                WeeklyAlarmChannel& c = weekly(p, a, 1);
                c.LcdProg = -3;
                c.OnEnabled = 1;
                c.OnTime = std::numeric_limits<std::int32_t>::max();
                c.OffEnabled = 1;
                c.OffTime = std::numeric_limits<std::int32_t>::min();
                c.Days = {40, 1, -1, 1, 1, 1, 1};
                c.ShowLadderComment = 9;
                YearlyAlarmChannel& y = p.YearlyAlarmTable[static_cast<std::size_t>(a - 1)][0];
                y.OnDay = 40;
                y.OnMonth = 13;
                y.OnYear = 200;
                y.OffDay = -5;
                y.OffMonth = std::numeric_limits<std::int32_t>::min();
                y.OffYear = std::numeric_limits<std::int32_t>::max();
                y.ShowLadderComment = -1;
            }
        });
        TRTCWeeklyAlarmsForm* w = openWeekly();
        for (int tab = 0; tab < 8; ++tab) {
            w->AlarmTabControl->setCurrentIndex(tab);
            // A show flag that is neither 0 nor 1 checks no button, an LCD Prog. of -3 reads "?",
            // and the chart still draws.
            QVERIFY(noneChecked(w->ShowLadderCommentRadioGroup));
            QCOMPARE(cell(w->WeeklyAlarmStringGrid, 1, 1), QStringLiteral("?"));
            QVERIFY(!w->WeekChart->grab().isNull());
        }
        // The loop ended on tab 7, so this edits alarm 8; ON is enabled, so the entry opens, and
        // "0600" stores 360.
        w->WeeklyAlarmStringGridDblClick(1, 3);
        QVERIFY(w->TimeMaskEdit->isVisible());
        retype(w->TimeMaskEdit, QStringLiteral("0600"));
        QTest::keyClick(w->TimeMaskEdit, Qt::Key_Return);
        QCOMPARE(weekly(8, 1).OnTime, 360);
        // Toggling from the damaged -3 gives 0.
        w->WeeklyAlarmStringGridDblClick(1, 1);
        QCOMPARE(weekly(8, 1).LcdProg, 0);
        QVERIFY(!w->WeekChart->grab().isNull());
        w->close();

        TRTCYearlyAlarmsForm* y = openYearly();
        for (int tab = 0; tab < 8; ++tab) {
            y->AlarmTabControl->setCurrentIndex(tab);
            QVERIFY(noneChecked(y->ShowLadderCommentRadioGroup));
            for (int c = 2; c <= 7; ++c) {
                QCOMPARE(cell(y->YearlyAlarmStringGrid, 1, c), QStringLiteral("?"));
            }
            QVERIFY(!y->YearChart->grab().isNull());
        }
        // No out-of-range code selects a list row. Each double click replaces the open list
        // without choosing, so only column 7's OFF-year list is open at the end.
        for (int c = 2; c <= 7; ++c) {
            y->YearlyAlarmStringGridDblClick(c);
            QVERIFY(y->openList() != nullptr);
            QCOMPARE(y->openList()->currentRow(), -1);
            QVERIFY(y->openList()->selectedItems().isEmpty());
        }
        // Row 5 goes into alarm 8's OffYear alone; its damaged OnYear of 200 is kept.
        y->chooseListItem(5);
        QCOMPARE(yearly(8).OffYear, 5);
        QCOMPARE(yearly(8).OnYear, 200);
        QVERIFY(!y->YearChart->grab().isNull());
        y->close();
    }
};

QTEST_MAIN(AlarmsTest)
#include "tst_alarms.moc"
