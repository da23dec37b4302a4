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
    addLine(QStringLiteral("FtOnLabel"), {"FtON: OFF -> ON filter time (0 - 2.50 seconds)",
                                          "FtON: OFF -> ON filtre süresi (0 - 2.50 saniye)"});
    addLine(QStringLiteral("FtOffLabel"), {"FtOFF: ON -> OFF filter time (0 - 2.50 seconds)",
                                           "FtOFF: ON -> OFF filtre süresi (0 - 2.50 saniye)"});
    UpdateLanguage();
}

} // namespace ladder
