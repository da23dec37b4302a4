/*
 * Builds the timer tick window: one table grid over the timer tick records, with named comment
 * editors on columns 1 and 3, then sets its captions in the current language.
 */
#include "ui/TimerTickUnit.h"

#include <QVBoxLayout>

namespace ladder {

TTimerTickForm::TTimerTickForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("TimerTickForm"), parent) {
    setTitle(Message(169));
    TimerTickStringGrid =
        addGrid(TableGrid::TimerTicks, QStringLiteral("TimerTickStringGrid"),
                {{1, QStringLiteral("LadderCommentMaskEdit")}, {3, QStringLiteral("CommentMaskEdit")}});
    content()->addWidget(TimerTickStringGrid);
    UpdateLanguage();
}

} // namespace ladder
