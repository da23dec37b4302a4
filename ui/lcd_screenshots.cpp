// ladder-lcd-screenshots OUTPUT_FOLDER: pictures of the menu designer (levels 1 and 3 with an open
// list) and the run-time screens editor (screens 0 and 5 with an open entry) in both languages.

#include "model/codepage.h"
#include "model/document.h"
#include "ui/RunTimeScreenUnit.h"
#include "ui/V21MenuDesigner.h"
#include "ui/laddermain.h"
#include "ui/lcd_forms.h"
#include "ui/screenshot_dialogs.h"
#include "ui/table_form.h"

#include <QApplication>
#include <QDir>
#include <QTabBar>

#include <cstdio>

using namespace ladder;

namespace {

// Makes one document edit with demo content: three level-1 menu entries whose texts include
// Turkish letters and a degree sign, a password on MenuLevelTable entry 1, and three active
// sub-screens of screen 5 with durations 3, 5 and 7.
void fillDemo(ProjectDocument& doc) {
    doc.edit(BlockSet::all(), [](Project& p) {
        auto& level1 = p.MenuDesignTable[0];
        const char* texts[3][2] = {
            {"Pump delay", "Set: "}, {"Tank temp. °C", "Sıcaklık ÇĞŞÖÜİ"}, {"Counter", "Preset:"}};
        for (std::size_t i = 0; i < 3; ++i) {
            level1[i].EndMark = 0;
            setText(level1[i].Line1, texts[i][0]);
            setText(level1[i].Line2, texts[i][1]);
        }
        level1[0].ParamKind = 1;
        level1[0].ParamNo = 2;
        level1[2].ParamKind = 4;
        setText(level1[0].Comment, "Operator sets the pump delay");
        p.MenuLevelTable[1].PasswordActive = 1;
        setText(p.MenuLevelTable[1].Password, "12AB");
        auto& scr5 = p.RunTimeScreenTable[5];
        for (std::size_t k = 0; k < 3; ++k) {
            scr5[k].Active = 1;
            scr5[k].Duration = static_cast<std::int32_t>(3 + 2 * k);
        }
        setText(scr5[0].Line1, "Oven 1  ışığı");
        setText(scr5[0].Line2, "Temp:      °C");
        scr5[0].ParamKind = 1;
        scr5[0].Loops = 2;
        setText(scr5[0].LadderComment, "Oven screen");
        scr5[0].ShowLadderComment = 1;
        setText(scr5[1].Line1, "Pressure");
        setText(p.RunTimeScreenTable[0][0].Line1, "  Welcome  ÖÜ°");
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The output folder defaults to "screenshots" in the current directory and is created when
    // missing.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    ProjectDocument doc;
    ScreenshotDialogs dialogs;
    TMainForm main(doc, &dialogs);
    const LcdForms forms = createLcdForms(main);
    fillDemo(doc);
    main.resize(1280, 800);
    main.show();

    bool ok = true;
    // processEvents lets pending layout and painting finish before grab. A failed write makes the
    // exit code 1, but the remaining pictures are still taken.
    const auto save = [&](QWidget* w, const QString& name) {
        QApplication::processEvents();
        const QString path = folder + QLatin1Char('/') + name;
        if (!w->grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ok = false;
        }
    };
    // Language 0 makes the -en pictures and language 1 the -tr ones. Each language is set through
    // an edit limited to the LanguageSelection block.
    for (int language = 0; language < 2; ++language) {
        doc.edit(BlockSet::of({block::LanguageSelection}),
                 [language](Project& p) { p.LanguageSelection = language; });
        const QString suffix = language == 0 ? QStringLiteral("-en.png") : QStringLiteral("-tr.png");

        TMenuDesignerForm* m = forms.menus;
        main.openChildForm(ChildForm::MenuDesigner);
        auto* tabs = m->findChild<QTabBar*>(QStringLiteral("LevelTabControl"));
        auto* lines = m->findChild<TTableGrid*>(QStringLiteral("MenuStringGrid"));
        auto* prompt = m->findChild<TTableGrid*>(QStringLiteral("PasswordStringGrid"));
        tabs->setCurrentIndex(0);
        // Emitting cellClicked runs the form's click handling as if row 1 had been clicked.
        emit lines->cellClicked(1, 1); // line 2
        lines->openEditor(1, 3);
        save(m, QStringLiteral("menu-level1") + suffix);
        // The open editor is dropped before the tab changes, so the next picture shows only its
        // own editor.
        lines->dropEntry();
        tabs->setCurrentIndex(2);
        prompt->openEditor(1, 5);
        save(m, QStringLiteral("menu-level3") + suffix);
        prompt->dropEntry();
        tabs->setCurrentIndex(0);
        m->close();

        TRunTimeScreenForm* s = forms.screens;
        // The screen number reaches the screens form's takeRequest through the handler registered
        // in createLcdForms.
        main.openChildForm(ChildForm::RunTimeScreens, 0);
        auto* grid = s->findChild<TTableGrid*>(QStringLiteral("SubScreenStringGrid"));
        grid->openEditor(1, 8);
        save(s, QStringLiteral("screens-0") + suffix);
        grid->dropEntry();
        s->close();
        main.openChildForm(ChildForm::RunTimeScreens, 5);
        // The grid found for screen 0 is reused, since the same form is reopened.
        grid->openEditor(1, 2);
        save(s, QStringLiteral("screens-5") + suffix);
        grid->dropEntry();
        s->close();
    }
    return ok ? 0 : 1;
}
