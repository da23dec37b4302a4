// The menu designer (levels 1 and 3 with an open list) and the run-time screens editor (screens 0
// and 5 with an open entry) in both languages.

#include "model/codepage.h"
#include "tools/screenshots/families.h"
#include "ui/RunTimeScreenUnit.h"
#include "ui/V21MenuDesigner.h"
#include "ui/lcd_forms.h"
#include "ui/table_form.h"

#include <QTabBar>

namespace ladder::shots {
namespace {

// Writes the demo content in one edit over every block: three level-1 menu lines, a password on
// MenuLevelTable[1], and three active entries of run-time screen 5 whose durations come from 3 +
// 2k, giving 3, 5 and 7.
void fillDemo(ProjectDocument& doc) {
    doc.edit(BlockSet::all(), [](Project& p) {
        auto& level1 = p.MenuDesignTable[0];
        // Each row holds the two lines of one level-1 menu entry; the Turkish letters and degree
        // sign make the pictures show non-ASCII text.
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

// Level 1 with an open list in its lines, level 3 with an open entry in its password prompt.
void saveMenuDesigner(PictureFolder& out, Editor& editor, TMenuDesignerForm& m, const QString& suffix) {
    // Request -1 opens the designer where it was last left.
    editor.open(ChildForm::MenuDesigner, -1, m);
    auto* tabs = m.findChild<QTabBar*>(QStringLiteral("LevelTabControl"));
    auto* lines = m.findChild<TTableGrid*>(QStringLiteral("MenuStringGrid"));
    auto* prompt = m.findChild<TTableGrid*>(QStringLiteral("PasswordStringGrid"));
    tabs->setCurrentIndex(0);
    emit lines->cellClicked(1, 1); // line 2
    lines->openEditor(1, 3);
    out.save(m, QStringLiteral("menu-level1") + suffix);
    // The open entry is dropped before switching tabs, so each picture shows only its own entry.
    lines->dropEntry();
    tabs->setCurrentIndex(2);
    prompt->openEditor(1, 5);
    out.save(m, QStringLiteral("menu-level3") + suffix);
    prompt->dropEntry();
    // Going back to the first tab and closing leaves the designer as the Turkish pass expects to
    // find it.
    tabs->setCurrentIndex(0);
    m.close();
}

// Screens 0 and 5, each with an open entry.
void saveScreensEditor(PictureFolder& out, Editor& editor, TRunTimeScreenForm& s, const QString& suffix) {
    auto* grid = s.findChild<TTableGrid*>(QStringLiteral("SubScreenStringGrid"));
    // Each pair is a screen number and the column whose entry is opened: screen 0 at column 8,
    // screen 5 at column 2. The screen number is also the request, so the editor opens on that
    // screen.
    for (const auto& [screen, column] : {std::pair{0, 8}, std::pair{5, 2}}) {
        editor.open(ChildForm::RunTimeScreens, screen, s);
        grid->openEditor(1, column);
        out.save(s, QStringLiteral("screens-%1").arg(screen) + suffix);
        grid->dropEntry();
        s.close();
    }
}

} // namespace

// The forms are made and filled once. Each language pass then saves four pictures, with suffixes
// "-en.png" and "-tr.png", so the whole run writes eight pictures.
void takeLcdPictures(PictureFolder& out) {
    Editor editor;
    const LcdForms forms = createLcdForms(editor.main);
    fillDemo(editor.doc);
    inBothLanguages(editor.doc, [&](Language language) {
        const QString suffix = QLatin1Char('-') + languageTag(language) + QStringLiteral(".png");
        saveMenuDesigner(out, editor, *forms.menus, suffix);
        saveScreensEditor(out, editor, *forms.screens, suffix);
    });
}

} // namespace ladder::shots
