/*
 * Builds the timer window and keeps its mode panel in step with the timer grid. The constructor
 * lays out the timer table, two range hint labels, and a mode picture beside a bold word-wrapped
 * description. Selecting a record, changing the language and committing an edit all route to
 * showMode. showMode reads the timer record of the given row and passes its mode to both the
 * picture and the description, or -1 when the row has no record.
 */
#include "ui/TimerUnit.h"

#include "ui/table_pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ladder {

TTimerForm::TTimerForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("TimerForm"), parent) {
    // The title is an English/Turkish pair, and the language in use picks one of the two.
    setTitle({"Timer Parameters", "Zaman Rölesi Ayarları"});
    // One editor name is shared by the six preset columns 3, 4, 6, 7, 8 and 9.
    const QString preset = QStringLiteral("PresetMaskEdit");
    TimerStringGrid = addGrid(TableGrid::Timers, QStringLiteral("TimerStringGrid"),
                              {{1, QStringLiteral("TimerFunctionListBox")},
                               {3, preset},
                               {4, preset},
                               {5, QStringLiteral("TimerUnitListBox")},
                               {6, preset},
                               {7, preset},
                               {8, preset},
                               {9, preset},
                               {10, QStringLiteral("LadderCommentMaskEdit")},
                               {12, QStringLiteral("CommentMaskEdit")}});
    content()->addWidget(TimerStringGrid, 1);
    auto* hints = new QHBoxLayout;
    InfoLabel2 = new QLabel(QStringLiteral("tA.Min. <= t.A <= tA.Max."), this);
    InfoLabel2->setObjectName(QStringLiteral("InfoLabel2"));
    InfoLabel1 = new QLabel(QStringLiteral("tB.Min. <= t.B <= tB.Max."), this);
    InfoLabel1->setObjectName(QStringLiteral("InfoLabel1"));
    hints->addWidget(InfoLabel2);
    hints->addSpacing(40);
    hints->addWidget(InfoLabel1);
    hints->addStretch(1);
    content()->addLayout(hints);

    auto* mode = new QHBoxLayout;
    ModePicture = new TablePicture(TablePicture::Subject::TimerMode, this);
    ModePicture->setObjectName(QStringLiteral("ModePicture"));
    ModePicture->setMinimumWidth(420);
    ModeDescriptionLabel = new QLabel(this);
    ModeDescriptionLabel->setObjectName(QStringLiteral("ModeDescriptionLabel"));
    ModeDescriptionLabel->setWordWrap(true);
    ModeDescriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ModeDescriptionLabel->setMinimumHeight(100);
    QFont bold = ModeDescriptionLabel->font();
    bold.setBold(true);
    ModeDescriptionLabel->setFont(bold);
    mode->addWidget(ModePicture, 3);
    mode->addWidget(ModeDescriptionLabel, 2);
    content()->addLayout(mode);
    // Each selected row redraws the mode picture and description for that row.
    connect(TimerStringGrid, &TTableGrid::recordSelected, this, [this](int row) { showMode(row); });
    // Puts the cursor on the first row's function column, which is column 1, the one mapped to
    // TimerFunctionListBox.
    TimerStringGrid->setCurrentCell(0, 1);
    UpdateLanguage();
}

void TTimerForm::showMode(int row) {
    const Project& p = document().project();
    const TimerRecord* t = recordAt(p.TimerTable, row);
    // A row with no timer record (recordAt gave null) yields -1, and the picture and the
    // description both receive that value as the mode.
    const std::int32_t mode = t != nullptr ? t->Mode : -1;
    // The picture gets the language on every call, because UpdateLanguage reaches the picture only
    // through showMode.
    ModePicture->setLanguage(language());
    ModePicture->setMode(mode);
    ModeDescriptionLabel->setText(qtext(timerModeDescription(mode), language()));
}

void TTimerForm::UpdateLanguage() {
    TTableForm::UpdateLanguage();
    // The base class sets the form's captions first; the mode panel then follows the new language
    // for the current row.
    showMode(TimerStringGrid->currentRecord());
}

void TTimerForm::afterCommit() {
    // A commit may have changed the current row's mode, so the picture and the description are
    // drawn again.
    showMode(TimerStringGrid->currentRecord());
}

} // namespace ladder
