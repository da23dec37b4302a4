/*
 * Builds the menu designer window and keeps it in step with the document. Three level tabs choose
 * which level's menu lines and password prompt the two grids edit, and a tab change points both
 * grids at the new level. Document changes, grid commits, showing the window and tab changes all
 * lead to refresh. refresh fits the LCD columns, sets every caption in the document's language,
 * reloads both grids and redraws both previews. line_ holds the menu line being previewed, and
 * refreshing_ keeps refresh from running inside itself.
 */
#include "ui/V21MenuDesigner.h"

#include "editing/lcd_design.h"
#include "editing/lcd_grids.h"
#include "ui/document_signals.h"
#include "ui/lcd_preview.h"
#include "ui/table_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace ladder {

TMenuDesignerForm::TMenuDesignerForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TChildForm(parent), doc_(doc), ui_(ui) {
    setObjectName(QStringLiteral("MenuDesignerForm"));
    signals_ = new DocumentSignals(doc_, this);
    // While the window is hidden, document changes are ignored; showEvent refreshes on
    // reappearing, so no change is lost.
    connect(signals_, &DocumentSignals::changed, this, [this] {
        if (isVisible()) {
            refresh();
        }
    });

    auto* layout = new QVBoxLayout(this);
    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont tf = TitleLabel->font();
    // The title uses the default font made four points larger and bold.
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    TitleLabel->setFont(tf);
    layout->addWidget(TitleLabel);

    LevelTabControl = new QTabBar(this);
    LevelTabControl->setObjectName(QStringLiteral("LevelTabControl"));
    // There is one tab per level, 1 to 3; the tab texts stay empty until refresh fills them.
    for (int i = 0; i < 3; ++i) {
        LevelTabControl->addTab(QString());
    }
    layout->addWidget(LevelTabControl);
    LevelLabel = new QLabel(this);
    LevelLabel->setObjectName(QStringLiteral("LevelLabel"));
    layout->addWidget(LevelLabel);

    // The grid starts on level 1; the tab handler points it at another level when the tab changes.
    MenuStringGrid = new TTableGrid(doc_, ui_, DesignerPage{DesignerGrid::MenuLines, 1},
                                    {{menu_column::Commands, QStringLiteral("CommandListBox")},
                                     {menu_column::Line1, QStringLiteral("Line1Edit")},
                                     {menu_column::Line2, QStringLiteral("Line2Edit")},
                                     {menu_column::Parameter, QStringLiteral("ParameterListBox")},
                                     {menu_column::ParamNo, QStringLiteral("ParamNoListBox")},
                                     {menu_column::Row, QStringLiteral("RowListBox")},
                                     {menu_column::Col, QStringLiteral("ColListBox")},
                                     {menu_column::Comment, QStringLiteral("CommentEdit")}},
                                    this);
    MenuStringGrid->setObjectName(QStringLiteral("MenuStringGrid"));
    MenuStringGrid->setFollowUpEditorName(menu_column::Commands, QStringLiteral("MoveLineListBox"));
    layout->addWidget(MenuStringGrid, 1);

    auto* lower = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    PasswordStringGrid = new TTableGrid(doc_, ui_, DesignerPage{DesignerGrid::LevelPrompt, 1},
                                        {{prompt_column::Line1, QStringLiteral("PromptLine1Edit")},
                                         {prompt_column::Line2, QStringLiteral("PromptLine2Edit")},
                                         {prompt_column::Password, QStringLiteral("PasswordMaskEdit")},
                                         {prompt_column::Row, QStringLiteral("RowListBox")},
                                         {prompt_column::Col, QStringLiteral("ColListBox")}},
                                        this);
    PasswordStringGrid->setObjectName(QStringLiteral("PasswordStringGrid"));
    left->addWidget(PasswordStringGrid);
    DegreeHintLabel = new QLabel(this);
    DegreeHintLabel->setObjectName(QStringLiteral("DegreeHintLabel"));
    PasswordHintLabel = new QLabel(this);
    PasswordHintLabel->setObjectName(QStringLiteral("PasswordHintLabel"));
    ReservedHintLabel = new QLabel(this);
    ReservedHintLabel->setObjectName(QStringLiteral("ReservedHintLabel"));
    ReservedHintLabel->setWordWrap(true);
    for (QLabel* l : {DegreeHintLabel, PasswordHintLabel, ReservedHintLabel}) {
        left->addWidget(l);
    }
    left->addStretch();
    lower->addLayout(left, 1);
    auto* previews = new QVBoxLayout;
    LinePreview = new TLcdPreview(this);
    LinePreview->setObjectName(QStringLiteral("LinePreview"));
    PromptPreview = new TLcdPreview(this);
    PromptPreview->setObjectName(QStringLiteral("PromptPreview"));
    previews->addWidget(LinePreview);
    previews->addWidget(PromptPreview);
    lower->addLayout(previews);
    layout->addLayout(lower);

    DoneButton = new QPushButton(this);
    DoneButton->setObjectName(QStringLiteral("DoneButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(DoneButton);
    layout->addLayout(buttons);
    // Enter ends an entry; it must not also press Done.
    DoneButton->setAutoDefault(false);
    // Done closes the dialog, and hideEvent then stores any entry still open.
    connect(DoneButton, &QPushButton::clicked, this, &QDialog::close);

    // level() already reads the new tab index here, so both grids are pointed at the new level
    // before refresh reloads them.
    connect(LevelTabControl, &QTabBar::currentChanged, this, [this] {
        MenuStringGrid->setGrid(DesignerPage{DesignerGrid::MenuLines, level()});
        PasswordStringGrid->setGrid(DesignerPage{DesignerGrid::LevelPrompt, level()});
        refresh();
    });
    // The line previewed is the one last clicked, chosen or edited.
    const auto showLine = [this](int line) {
        if (line >= 1 && line <= MenuStringGrid->rowCount()) {
            line_ = line;
            updatePreviews();
        }
    };
    connect(MenuStringGrid, &QTableWidget::cellClicked, this,
            [showLine](int row, int) { showLine(row + 1); });
    // The value recordSelected reports is used as the line number without any change.
    connect(MenuStringGrid, &TTableGrid::recordSelected, this, showLine);
    for (TTableGrid* g : {MenuStringGrid, PasswordStringGrid}) {
        // A commit in either grid refreshes everything: fitted columns, captions, grids and both
        // previews.
        connect(g, &TTableGrid::committed, this, [this] { refresh(); });
    }
    resize(1100, 720);
    // This first refresh fills the tab texts, the labels and the grids.
    refresh();
}

int TMenuDesignerForm::level() const {
    // Tab index 0..2 maps to level 1..3.
    return LevelTabControl->currentIndex() + 1;
}

QString TMenuDesignerForm::tr2(const char* en, const char* tr) const {
    // Only English picks the first text; any other language gets the second, Turkish, text.
    return QString::fromUtf8(doc_.language() == Language::English ? en : tr);
}

void TMenuDesignerForm::showEvent(QShowEvent* event) {
    TChildForm::showEvent(event);
    // Refreshing on show catches the document changes that the changed handler skipped while the
    // window was hidden.
    refresh();
}

void TMenuDesignerForm::hideEvent(QHideEvent* event) {
    // An entry still open is stored as leaving it stores it.
    for (TTableGrid* g : {MenuStringGrid, PasswordStringGrid}) {
        // The commit comes before the drop, so the value of an open editor is stored before the
        // editor is discarded.
        g->commitEntry();
        g->dropEntry();
    }
    TChildForm::hideEvent(event);
}

void TMenuDesignerForm::refresh() {
    // Code reached from inside refresh (grid reloads, document signals) can call refresh again;
    // this flag makes that inner call return at once.
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    // A row-2 parameter that would run past column 16 moves left: the device could not show it.
    fitLcdColumns(doc_);
    const Language lang = doc_.language();
    setWindowTitle(tr2("Menu Design", "Menü Tasarımı"));
    TitleLabel->setText(windowTitle());
    for (int i = 0; i < 3; ++i) {
        // Tab i shows the caption of level i + 1 in the document's language.
        LevelTabControl->setTabText(i, QString::fromStdString(menuLevelCaption(i + 1).in(lang)));
    }
    // LevelLabel repeats the caption of the selected tab.
    LevelLabel->setText(LevelTabControl->tabText(LevelTabControl->currentIndex()));
    DegreeHintLabel->setText(
        tr2("Enter [ \" ] to display ( ° ) degree symbol.", "Derece işareti ( ° ) için [ \" ] giriniz."));
    PasswordHintLabel->setText(tr2("Note: You can use 0...9,A,B,C,D,E,F characters in a password.",
                                   "Not: Şifrede 0...9,A,B,C,D,E,F rakam ve harfleri kullanabilirsiniz."));
    ReservedHintLabel->setText(tr2(
        "Level 3 Reserved Passwords; EEE0: Displays Device Firmware/Revision Info, EEE1: Date/Time Entry, "
        "EEE8: RTCWA Entry, EEE9: RTCYA Entry.",
        "Seviye 3 Özel Şifreleri; EEE0: Cihaz Sürüm/Revisyon bilgisi, EEE1: Tarih/Saat giriş, EEE8: RTCWA "
        "giriş, EEE9: RTCYA giriş."));
    // The reserved password hint appears only on level 3.
    ReservedHintLabel->setVisible(level() == 3);
    DoneButton->setText(tr2("Done", "Tamam"));
    MenuStringGrid->refresh();
    PasswordStringGrid->refresh();
    // The previews are drawn after both grids are reloaded, so they show the same data.
    updatePreviews();
    // The flag is cleared only here; no return lies between setting it and clearing it.
    refreshing_ = false;
}

void TMenuDesignerForm::updatePreviews() {
    // line_ is not reset when the level changes, so the same line number is previewed on the new
    // level.
    LinePreview->setView(menuLinePreview(doc_.project(), level(), line_));
    PromptPreview->setView(levelPromptPreview(doc_.project(), level()));
}

} // namespace ladder
