// ladder-table-screenshots OUTPUT_FOLDER: pictures of every parameter table window in both
// languages, the twelve timer mode diagrams, an open list, an open entry and a red analog row.

#include "model/codepage.h"
#include "model/document.h"
#include "ui/AnalogComparatorUnit.h"
#include "ui/CounterComparatorUnit.h"
#include "ui/TimerUnit.h"
#include "ui/laddermain.h"
#include "ui/screenshot_dialogs.h"
#include "ui/table_forms.h"
#include "ui/table_pictures.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>

using namespace ladder;

namespace {

void fillDemo(ProjectDocument& doc) {
    // Gives timer i mode i for 0 through 11 and fills a few other records with values and
    // comments, so the pictures show cells other than the defaults. All changes go through one
    // edit over every block.
    doc.edit(BlockSet::all(), [](Project& p) {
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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The output folder defaults to "screenshots" under the working directory, and mkpath creates
    // any missing parent folders.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    ProjectDocument doc;
    ScreenshotDialogs dialogs;
    TMainForm main(doc, &dialogs);
    const auto forms = createTableForms(main);
    fillDemo(doc);
    main.resize(1280, 800);
    main.show();

    bool ok = true;
    // Pending events are processed before the grab so that layout and repaints are finished. A
    // failed save is reported on stderr and turns the exit code to 1, but the remaining pictures
    // are still written.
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
    // Opens the window through the main window with the given row as the record request, then
    // resizes it to its size hint before the grab.
    const auto open = [&](ChildForm id, TTableForm* w, int row) {
        main.openChildForm(id, row);
        w->adjustSize();
        QApplication::processEvents();
    };

    for (const Language lang : {Language::English, Language::Turkish}) {
        // Each pass sets LanguageSelection to 0 for English or 1 for Turkish, and file names get
        // the matching "en-" or "tr-" prefix.
        doc.edit(BlockSet::of({block::LanguageSelection}),
                 [&](Project& p) { p.LanguageSelection = lang == Language::English ? 0 : 1; });
        const QString prefix = lang == Language::English ? QStringLiteral("en-") : QStringLiteral("tr-");
        for (const auto& [id, w] : forms) {
            open(id, w, 3);
            save(w, prefix + w->objectName() + QStringLiteral(".png"));
            // Windows with these tab controls get one extra picture for each further tab. The
            // first tab is made current again afterwards, so the next language pass starts from
            // the same view.
            if (auto* cc =
                    qobject_cast<QWidget*>(w->findChild<QTabWidget*>(QStringLiteral("CntCmpTabControl")))) {
                static_cast<QTabWidget*>(cc)->setCurrentIndex(1);
                save(w, prefix + w->objectName() + QStringLiteral("-presets.png"));
                static_cast<QTabWidget*>(cc)->setCurrentIndex(0);
            }
            if (auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("AnalogComparatorTabSet"))) {
                tabs->setCurrentIndex(1);
                save(w, prefix + w->objectName() + QStringLiteral("-presets.png"));
                tabs->setCurrentIndex(2);
                save(w, prefix + w->objectName() + QStringLiteral("-hysteresis.png"));
                tabs->setCurrentIndex(0);
                // Row 2 is the second comparator record, the one fillDemo gives an operator and a
                // hysteresis number.
                w->grids().front()->showRecord(2);
                save(w, prefix + w->objectName() + QStringLiteral("-hysteresis-equation.png"));
            }
            w->close();
        }
    }

    // Every timer mode's diagram, and an open list and an open entry.
    doc.edit(BlockSet::of({block::LanguageSelection}), [](Project& p) { p.LanguageSelection = 0; });
    for (const auto& [id, w] : forms) {
        if (auto* timers = dynamic_cast<TTimerForm*>(w)) {
            open(id, w, 1);
            // Timer i has mode i, so showing record mode + 1 shows that mode's diagram; the
            // letters A through L name the twelve files.
            for (int mode = 0; mode < 12; ++mode) {
                timers->TimerStringGrid->showRecord(mode + 1);
                timers->ModePicture->resize(560, 190);
                save(timers->ModePicture, QStringLiteral("timer-mode-%1.png")
                                              .arg(QChar(QLatin1Char(static_cast<char>('A' + mode)))));
            }
            timers->TimerStringGrid->showRecord(1);
            // Opens the second timer's column-1 list and then its column-3 entry. dropEntry closes
            // each one without storing, so the demo data stays unchanged.
            timers->TimerStringGrid->openEditor(2, 1);
            save(w, QStringLiteral("en-TimerForm-open-list.png"));
            timers->TimerStringGrid->dropEntry();
            timers->TimerStringGrid->openEditor(2, 3);
            save(w, QStringLiteral("en-TimerForm-open-entry.png"));
            timers->TimerStringGrid->dropEntry();
            w->close();
        }
    }
    doc.takeSavedSnapshot();
    // The exit code is 1 if any picture could not be saved.
    return ok ? 0 : 1;
}
