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
    addLine(QStringLiteral("FtOnLabel"), {"FtON: OFF -> ON filter time (0 - 2.50 seconds)",
                                          "FtON: OFF -> ON filtre süresi (0 - 2.50 saniye)"});
    addLine(QStringLiteral("FtOffLabel"), {"FtOFF: ON -> OFF filter time (0 - 2.50 seconds)",
                                           "FtOFF: ON -> OFF filtre süresi (0 - 2.50 saniye)"});
    UpdateLanguage();
}

} // namespace ladder
