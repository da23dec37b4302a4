// The MODBUS and special password windows, and the weekly and yearly alarm windows on alarm 2 (the
// yearly chart scrolled to 2020), in both languages.

#include "model/codepage.h"
#include "tools/screenshots/families.h"
#include "ui/NetInUnit.h"
#include "ui/PasswordFlagsUnit.h"
#include "ui/RTCWeeklyAlarmsUnit.h"
#include "ui/RTCYearlyAlarmsUnit.h"
#include "ui/designer_forms.h"

#include <QScrollBar>
#include <QTabBar>

#include <utility>

namespace ladder::shots {
namespace {

// Edits every block at once: the first network input and the second password flag get ladder
// comments marked as shown, the third password flag gets a password, and the MODBUS master is
// allowed to read.
void fillNetworkAndPasswords(ProjectDocument& doc) {
    doc.edit(BlockSet::all(), [](Project& p) {
        setText(p.NetworkInputTable[0].LadderComment, "Remote start");
        p.NetworkInputTable[0].ShowLadderComment = 1;
        setText(p.NetworkInputTable[0].Comment, "Written by the SCADA master every second");
        setText(p.PasswordFlagTable[1].LadderComment, "Service mode");
        p.PasswordFlagTable[1].ShowLadderComment = 1;
        setText(p.PasswordFlagTable[2].Password, "0000");
        p.ModbusSettings.MasterCanRead = 1;
    });
}

// Alarm 2 of both tables: a working week with a long Friday and a summer season.
void fillAlarms(ProjectDocument& doc) {
    doc.edit(BlockSet::of({block::WeeklyAlarmTable, block::YearlyAlarmTable}), [](Project& p) {
        // Table index 1 is alarm 2; index 0 is its first channel.
        WeeklyAlarmChannel& week = p.WeeklyAlarmTable[1][0];
        week.OnEnabled = 1;
        // Times are in minutes after midnight, so 8 * 60 = 480 stands for 08:00 and 17 * 60 = 1020
        // for 17:00.
        week.OnTime = 8 * 60;
        week.OffEnabled = 1;
        week.OffTime = 17 * 60;
        // One flag per weekday: the first four are set here, and the fifth is left to the Friday
        // channel below.
        week.Days = {1, 1, 1, 1, 0, 0, 0};
        setText(week.Comment, "Office hours");
        setText(week.LadderComment, "Office open");
        week.ShowLadderComment = 1;
        WeeklyAlarmChannel& friday = p.WeeklyAlarmTable[1][1];
        friday.LcdProg = 1;
        friday.OnEnabled = 1;
        // 7 * 60 + 30 = 450 minutes, which is 07:30.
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

using Windows = std::initializer_list<std::pair<ChildForm, QWidget*>>;

// Each window in English, then each in Turkish, as en-NAME.png and tr-NAME.png.
void saveInBothLanguages(PictureFolder& out, Editor& editor, Windows windows) {
    inBothLanguages(editor.doc, [&](Language language) {
        for (const auto& [id, w] : windows) {
            // Each file name is the language tag, a dash and the window's object name, such as
            // en-<name>.png.
            editor.saveWindow(out, id, -1, *w,
                              languageTag(language) + QLatin1Char('-') + w->objectName() +
                                  QStringLiteral(".png"));
        }
    });
}

} // namespace

void takeDesignerPictures(PictureFolder& out) {
    Editor editor;
    const DesignerForms forms = createDesignerForms(editor.main);
    fillNetworkAndPasswords(editor.doc);
    saveInBothLanguages(out, editor,
                        {{ChildForm::Modbus, forms.netIns}, {ChildForm::PasswordFlags, forms.passwordFlags}});

    fillAlarms(editor.doc);
    // Tab index 1 shows alarm 2, which is the alarm fillAlarms filled in.
    forms.weeklyAlarms->AlarmTabControl->setCurrentIndex(1);
    forms.yearlyAlarms->AlarmTabControl->setCurrentIndex(1);
    // Scrolls the yearly chart to 2020 before the pictures are taken.
    forms.yearlyAlarms->RTCYAYearScrollBar->setValue(2020);
    saveInBothLanguages(
        out, editor,
        {{ChildForm::WeeklyAlarms, forms.weeklyAlarms}, {ChildForm::YearlyAlarms, forms.yearlyAlarms}});
}

} // namespace ladder::shots
