// Every parameter table window in both languages, the twelve timer mode diagrams, an open list,
// an open entry and a red analog comparator row.

#include "model/codepage.h"
#include "tools/screenshots/families.h"
#include "ui/TimerUnit.h"
#include "ui/table_forms.h"
#include "ui/table_pictures.h"

#include <QTabWidget>

namespace ladder::shots {
namespace {

void fillDemo(ProjectDocument& doc) {
    doc.edit(BlockSet::all(), [](Project& p) {
        // Timer i gets mode i, so the twelve timers cover modes 0 to 11, one for each diagram
        // saveTimerPictures saves.
        for (int i = 0; i < 12; ++i) {
            p.TimerTable[static_cast<std::size_t>(i)].Mode = i;
        }
        p.TimerTable[1].Unit = 2;
        p.TimerTable[1].TA = 90;
        p.TimerTable[1].TAMax = 5999;
        p.TimerTable[2].Retentive = 1;
        setText(p.TimerTable[0].LadderComment, "Pump delay");
        p.TimerTable[0].ShowLadderComment = 1;
        setText(p.TimerTable[0].Comment, "Starts the pump after the valve opens");
        p.DiscreteInputTable[2].FilterOn = 7;
        setText(p.DiscreteInputTable[0].LadderComment, "Start button");
        p.DiscreteInputTable[0].ShowLadderComment = 1;
        p.CounterComparatorTable[0].Offset = -5;
        // Comparator 3: AnIn1 with one decimal against preset 2 without: a red row.
        p.AnalogInputTable[0].LcdFormat = 1;
        p.AnalogComparatorTable[2].ParamAKind = 1;
        p.AnalogComparatorTable[2].ParamANo = 1;
        p.AnalogComparatorTable[2].ParamBKind = 2;
        p.AnalogComparatorTable[2].ParamBNo = 2;
        p.AnalogComparatorTable[1].Operator = 6;
        p.AnalogComparatorTable[1].ParamBKind = 1;
        p.AnalogComparatorTable[1].HysteresisNo = 3;
    });
}

// The window on record 3, and each further tab of the comparator windows.
void saveTableWindow(PictureFolder& out, Editor& editor, ChildForm id, TTableForm& w, const QString& prefix) {
    // Every window opens on record 3. The comparator tabs are found by object name, so a form
    // without such a tab widget saves only its first picture.
    editor.open(id, 3, w);
    const QString name = prefix + w.objectName();
    out.save(w, name + QStringLiteral(".png"));
    if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("CntCmpTabControl"))) {
        tabs->setCurrentIndex(1);
        out.save(w, name + QStringLiteral("-presets.png"));
        // Back to the first tab, so the window's next opening starts there.
        tabs->setCurrentIndex(0);
    }
    if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("AnalogComparatorTabSet"))) {
        tabs->setCurrentIndex(1);
        out.save(w, name + QStringLiteral("-presets.png"));
        tabs->setCurrentIndex(2);
        out.save(w, name + QStringLiteral("-hysteresis.png"));
        tabs->setCurrentIndex(0);
        // The equation picture is taken on tab 0 with the first grid showing record 2.
        w.grids().front()->showRecord(2);
        out.save(w, name + QStringLiteral("-hysteresis-equation.png"));
    }
    w.close();
}

// Every timer mode's diagram, and an open list and an open entry of the timer table.
void saveTimerPictures(PictureFolder& out, Editor& editor, ChildForm id, TTimerForm& timers) {
    editor.open(id, 1, timers);
    for (int mode = 0; mode < 12; ++mode) {
        // Record mode + 1 is the timer that fillDemo gave Mode = mode, because records count from
        // 1. For example, mode 0 shows record 1 and saves timer-mode-A.png.
        timers.TimerStringGrid->showRecord(mode + 1);
        // The picture is resized before each capture, so every diagram file comes out 560 by 190.
        timers.ModePicture->resize(560, 190);
        out.save(*timers.ModePicture,
                 QStringLiteral("timer-mode-%1.png").arg(QChar(QLatin1Char(static_cast<char>('A' + mode)))));
    }
    timers.TimerStringGrid->showRecord(1);
    // The two pictures differ only in openEditor's second argument, and dropEntry follows each
    // capture before the next editor opens.
    timers.TimerStringGrid->openEditor(2, 1);
    out.save(timers, QStringLiteral("en-TimerForm-open-list.png"));
    timers.TimerStringGrid->dropEntry();
    timers.TimerStringGrid->openEditor(2, 3);
    out.save(timers, QStringLiteral("en-TimerForm-open-entry.png"));
    timers.TimerStringGrid->dropEntry();
    timers.close();
}

} // namespace

void takeTablePictures(PictureFolder& out) {
    Editor editor;
    const auto forms = createTableForms(editor.main);
    fillDemo(editor.doc);

    // inBothLanguages runs the lambda once per language, and the language tag plus '-' prefixes
    // every file name.
    inBothLanguages(editor.doc, [&](Language language) {
        for (const auto& [id, w] : forms) {
            saveTableWindow(out, editor, id, *w, languageTag(language) + QLatin1Char('-'));
        }
    });
    // The timer pictures are taken once, in English only.
    setLanguage(editor.doc, Language::English);
    for (const auto& [id, w] : forms) {
        // Among the table forms, only the timer window gets the extra pictures.
        if (auto* timers = dynamic_cast<TTimerForm*>(w)) {
            saveTimerPictures(out, editor, id, *timers);
        }
    }
}

} // namespace ladder::shots
