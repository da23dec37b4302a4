/*
 * Builds the keys table window in the same way as the discrete input window: one grid with entries
 * on columns 1, 2, 3 and 5, and two lines under it from the hints of columns 1 and 2.
 */
#include "ui/KeysUnit.h"

#include <QVBoxLayout>

namespace ladder {

TKeysForm::TKeysForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("KeysForm"), parent) {
    setTitle(Message(146));
    KeysStringGrid = addGrid(TableGrid::Keys, QStringLiteral("KeysStringGrid"),
                             {{1, QStringLiteral("FilterMaskEdit")},
                              {2, QStringLiteral("FilterMaskEdit")},
                              {3, QStringLiteral("LadderCommentMaskEdit")},
                              {5, QStringLiteral("CommentMaskEdit")}});
    content()->addWidget(KeysStringGrid);
    addLine(QStringLiteral("FtOnLabel"), columnHint(TableGrid::Keys, 1));
    addLine(QStringLiteral("FtOffLabel"), columnHint(TableGrid::Keys, 2));
    UpdateLanguage();
}

} // namespace ladder
