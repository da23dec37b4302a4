/*
 * Builds the discrete output table window: a single grid whose columns 1 and 3 get named entries,
 * then fills its language-dependent text once the grid exists.
 */
#include "ui/DiscreteOutputUnit.h"

#include <QVBoxLayout>

namespace ladder {

TDiscreteOutputForm::TDiscreteOutputForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("DiscreteOutputForm"), parent) {
    setTitle(Message(28));
    DiscreteOutputStringGrid =
        addGrid(TableGrid::DiscreteOutputs, QStringLiteral("DiscreteOutputStringGrid"),
                {{1, QStringLiteral("LadderCommentMaskEdit")}, {3, QStringLiteral("CommentMaskEdit")}});
    content()->addWidget(DiscreteOutputStringGrid);
    UpdateLanguage();
}

} // namespace ladder
