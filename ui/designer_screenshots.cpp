// ladder-designer-screenshots OUTPUT_FOLDER: pictures of the MODBUS and special password windows
// in both languages.

#include "model/codepage.h"
#include "model/document.h"
#include "ui/NetInUnit.h"
#include "ui/PasswordFlagsUnit.h"
#include "ui/RTCWeeklyAlarmsUnit.h"
#include "ui/RTCYearlyAlarmsUnit.h"
#include "ui/designer_forms.h"
#include "ui/laddermain.h"
#include "ui/screenshot_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScrollBar>
#include <QTabBar>

#include <cstdio>

using namespace ladder;

namespace {

// Alarm 2 of both tables: a working week with a long Friday and a summer season.
void fillAlarms(ProjectDocument& doc) {
    // One edit names both alarm blocks as changed, and the lambda writes the sample data into the
    // project. Index [1] is alarm 2 and the second index is the channel within it.
    doc.edit(BlockSet::of({block::WeeklyAlarmTable, block::YearlyAlarmTable}), [](Project& p) {
        WeeklyAlarmChannel& week = p.WeeklyAlarmTable[1][0];
        week.OnEnabled = 1;
        // Times count minutes after midnight: 8 * 60 = 480 is 08:00 and 17 * 60 = 1020 is 17:00,
        // and Friday's 7 * 60 + 30 = 450 is 07:30.
        week.OnTime = 8 * 60;
        week.OffEnabled = 1;
        week.OffTime = 17 * 60;
        // Days holds one flag per weekday. Going by the comment above, the first four are set for
        // Monday to Thursday, and the fifth alone for Friday on the next channel.
        week.Days = {1, 1, 1, 1, 0, 0, 0};
        setText(week.Comment, "Office hours");
        setText(week.LadderComment, "Office open");
        week.ShowLadderComment = 1;
        WeeklyAlarmChannel& friday = p.WeeklyAlarmTable[1][1];
        friday.LcdProg = 1;
        friday.OnEnabled = 1;
        friday.OnTime = 7 * 60 + 30;
        friday.OffEnabled = 1;
        friday.OffTime = 20 * 60;
        friday.Days = {0, 0, 0, 0, 1, 0, 0};
        setText(friday.Comment, "Friday: stock taking");
        WeeklyAlarmChannel& saturday = p.WeeklyAlarmTable[1][2];
        saturday.OnEnabled = 1;
        saturday.OnTime = 9 * 60;
        saturday.OffEnabled = 1;
        saturday.OffTime = 13 * 60 + 30;
        saturday.Days = {0, 0, 0, 0, 0, 1, 0};
        setText(saturday.Comment, "Saturday morning");
        YearlyAlarmChannel& season = p.YearlyAlarmTable[1][0];
        season.LcdProg = 1;
        season.OnDay = 15;
        season.OnMonth = 6;
        season.OnYear = 16;
        season.OffDay = 31;
        season.OffMonth = 8;
        season.OffYear = 18;
        setText(season.Comment, "Summer opening hours 2024-2026");
        setText(season.LadderComment, "Summer");
        season.ShowLadderComment = 1;
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The output folder is the first argument, read in the local 8-bit encoding, or else
    // "screenshots" under the working folder. mkpath creates any missing parents and succeeds if
    // the folder already exists.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    ProjectDocument doc;
    ScreenshotDialogs dialogs;
    TMainForm main(doc, &dialogs);
    // The forms are made after the main window, so they can register with it; openChildForm then
    // finds them by id.
    const DesignerForms forms = createDesignerForms(main);
    // Sample contents for the MODBUS and password windows: a network input with its ladder comment
    // shown and a comment of its own, a named and shown password flag, a second flag's password,
    // and master read access.
    doc.edit(BlockSet::all(), [](Project& p) {
        setText(p.NetworkInputTable[0].LadderComment, "Remote start");
        p.NetworkInputTable[0].ShowLadderComment = 1;
        setText(p.NetworkInputTable[0].Comment, "Written by the SCADA master every second");
        setText(p.PasswordFlagTable[1].LadderComment, "Service mode");
        p.PasswordFlagTable[1].ShowLadderComment = 1;
        setText(p.PasswordFlagTable[2].Password, "0000");
        p.ModbusSettings.MasterCanRead = 1;
    });
    main.resize(1280, 800);
    main.show();

    bool ok = true;
    // processEvents lets pending layout and paint work of a window that was just opened or
    // relabelled run first, so grab() captures its current state. A failed save is reported on
    // stderr and clears ok, while the remaining pictures are still tried.
    const auto save = [&](QWidget* w, const QString& name) {
        QApplication::processEvents();
        const QString path = folder + QLatin1Char('/') + name;
        if (!w->grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ok = false;
            return;
        }
        std::printf("%s\n", qPrintable(path));
    };
    // The language is switched through the project's LanguageSelection block, 0 for English and 1
    // for Turkish, so the windows follow the document. The file name is the prefix plus the
    // window's object name, such as "en-" + name + ".png".
    for (const Language lang : {Language::English, Language::Turkish}) {
        doc.edit(BlockSet::of({block::LanguageSelection}),
                 [&](Project& p) { p.LanguageSelection = lang == Language::English ? 0 : 1; });
        const QString prefix = lang == Language::English ? QStringLiteral("en-") : QStringLiteral("tr-");
        for (const auto& [id, w] :
             {std::pair<ChildForm, QWidget*>{ChildForm::Modbus, forms.netIns},
              std::pair<ChildForm, QWidget*>{ChildForm::PasswordFlags, forms.passwordFlags}}) {
            // Each window is opened through the main window and closed after its picture, so the
            // next picture shows its own window.
            main.openChildForm(id);
            save(w, prefix + w->objectName() + QStringLiteral(".png"));
            w->close();
        }
    }
    // The alarm windows on alarm 2; the yearly chart scrolled to 2020.
    fillAlarms(doc);
    // Tab index 1 is alarm 2, the alarm that fillAlarms filled in.
    forms.weeklyAlarms->AlarmTabControl->setCurrentIndex(1);
    forms.yearlyAlarms->AlarmTabControl->setCurrentIndex(1);
    // The yearly chart's scroll bar value is a year.
    forms.yearlyAlarms->RTCYAYearScrollBar->setValue(2020);
    for (const Language lang : {Language::English, Language::Turkish}) {
        doc.edit(BlockSet::of({block::LanguageSelection}),
                 [&](Project& p) { p.LanguageSelection = lang == Language::English ? 0 : 1; });
        const QString prefix = lang == Language::English ? QStringLiteral("en-") : QStringLiteral("tr-");
        for (const auto& [id, w] :
             {std::pair<ChildForm, QWidget*>{ChildForm::WeeklyAlarms, forms.weeklyAlarms},
              std::pair<ChildForm, QWidget*>{ChildForm::YearlyAlarms, forms.yearlyAlarms}}) {
            main.openChildForm(id);
            save(w, prefix + w->objectName() + QStringLiteral(".png"));
            w->close();
        }
    }
    // Exit status 1 when any picture could not be written.
    return ok ? 0 : 1;
}
