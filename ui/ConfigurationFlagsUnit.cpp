/*
 * Builds the ConfigurationFlags table window: it sets the title from message 206, adds one grid
 * for that table with named edit controls attached at 2 and 4, and then applies the current
 * language.
 */
#include "ui/ConfigurationFlagsUnit.h"

#include <QVBoxLayout>

namespace ladder {

TConfigurationFlagsForm::TConfigurationFlagsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("ConfigurationFlagsForm"), parent) {
    setTitle(Message(206));
    ConfigurationFlagsStringGrid =
        addGrid(TableGrid::ConfigurationFlags, QStringLiteral("ConfigurationFlagsStringGrid"),
                {{2, QStringLiteral("LadderCommentMaskEdit")}, {4, QStringLiteral("CommentMaskEdit")}});
    content()->addWidget(ConfigurationFlagsStringGrid);
    UpdateLanguage();
}

} // namespace ladder
