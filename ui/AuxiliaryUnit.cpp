/*
 * Builds the auxiliary table window from a single grid that takes a ladder comment in column 2 and
 * a comment in column 4, titled by message 30.
 */
#include "ui/AuxiliaryUnit.h"

#include <QVBoxLayout>

namespace ladder {

TAuxiliaryForm::TAuxiliaryForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("AuxiliaryForm"), parent) {
    setTitle(Message(30));
    AuxiliaryStringGrid =
        addGrid(TableGrid::Auxiliaries, QStringLiteral("AuxiliaryStringGrid"),
                {{2, QStringLiteral("LadderCommentMaskEdit")}, {4, QStringLiteral("CommentMaskEdit")}});
    content()->addWidget(AuxiliaryStringGrid);
    UpdateLanguage();
}

} // namespace ladder
