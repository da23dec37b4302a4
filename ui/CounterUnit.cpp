/*
 * Builds the counter window on TTableForm: a language-aware picture above the counter table.
 * Preset columns 3 to 5 share one editor, and the two comment columns get their own.
 * UpdateLanguage passes the form's language on to the picture after the base form's update.
 */
#include "ui/CounterUnit.h"

#include "ui/table_pictures.h"

#include <QVBoxLayout>

namespace ladder {

TCounterForm::TCounterForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("CounterForm"), parent) {
    setTitle({"Counter Parameters", "Sayıcı Ayarları"});
    CounterPicture = new TablePicture(TablePicture::Subject::Counter, this);
    CounterPicture->setObjectName(QStringLiteral("CounterPicture"));
    content()->addWidget(CounterPicture);
    const QString preset = QStringLiteral("CounterPresetMaskEdit");
    CounterStringGrid = addGrid(TableGrid::Counters, QStringLiteral("CounterStringGrid"),
                                {{3, preset},
                                 {4, preset},
                                 {5, preset},
                                 {6, QStringLiteral("LadderCommentMaskEdit")},
                                 {8, QStringLiteral("CommentMaskEdit")}});
    content()->addWidget(CounterStringGrid, 1);
    // Called once the picture exists, since the override dereferences CounterPicture.
    UpdateLanguage();
}

void TCounterForm::UpdateLanguage() {
    TTableForm::UpdateLanguage();
    CounterPicture->setLanguage(language());
}

} // namespace ladder
