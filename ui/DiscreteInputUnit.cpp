/*
 * Builds the discrete input table window: one grid whose columns 1, 2, 3 and 5 are edited through
 * named entries, and two lines under it taken from the hints of columns 1 and 2.
 */
#include "ui/DiscreteInputUnit.h"

#include <QVBoxLayout>

namespace ladder {

TDiscreteInputForm::TDiscreteInputForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("DiscreteInputForm"), parent) {
    setTitle(Message(29));
    DiscreteInputStringGrid = addGrid(TableGrid::DiscreteInputs, QStringLiteral("DiscreteInputStringGrid"),
                                      {{1, QStringLiteral("FilterMaskEdit")},
                                       {2, QStringLiteral("FilterMaskEdit")},
                                       {3, QStringLiteral("LadderCommentMaskEdit")},
                                       {5, QStringLiteral("CommentMaskEdit")}});
    content()->addWidget(DiscreteInputStringGrid);
    addLine(QStringLiteral("FtOnLabel"), columnHint(TableGrid::DiscreteInputs, 1));
    addLine(QStringLiteral("FtOffLabel"), columnHint(TableGrid::DiscreteInputs, 2));
    // Runs after the grid and both lines are added, so whatever it refreshes already exists.
    UpdateLanguage();
}

} // namespace ladder
