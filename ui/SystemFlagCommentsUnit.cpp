/*
 * Builds the System Settings form: a grid of system flag comments above two radio groups, daylight
 * saving with 2 choices and time zone with 5. A click stores the button's position through choose,
 * which then re-ticks every radio button from the project.
 */
#include "ui/SystemFlagCommentsUnit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ladder {

TSystemFlagCommentsForm::TSystemFlagCommentsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("SystemFlagCommentsForm"), parent) {
    setTitle(Message(165));
    SystemFlagCommentsStringGrid =
        addGrid(TableGrid::SystemFlags, QStringLiteral("SystemFlagCommentsStringGrid"),
                {{1, QStringLiteral("LadderCommentMaskEdit")}, {3, QStringLiteral("CommentMaskEdit")}});
    content()->addWidget(SystemFlagCommentsStringGrid);

    auto* row = new QHBoxLayout;
    DaylightSavingRadioGroup = new QGroupBox(this);
    DaylightSavingRadioGroup->setObjectName(QStringLiteral("DaylightSavingRadioGroup"));
    setCaption(DaylightSavingRadioGroup, Message(235));
    auto* ds = new QVBoxLayout(DaylightSavingRadioGroup);
    // Caption messages by button position; each array must be as long as its button array.
    const int dsMessages[] = {240, 241};
    for (std::size_t i = 0; i < daylightSaving.size(); ++i) {
        auto* b = new QRadioButton(DaylightSavingRadioGroup);
        b->setObjectName(QStringLiteral("DaylightSaving%1").arg(i));
        setCaption(b, Message(dsMessages[i]));
        ds->addWidget(b);
        // The lambda captures the button's position i, which becomes the stored value.
        connect(b, &QRadioButton::clicked, this, [this, i] {
            choose(block::DaylightSavingSelection, &Project::DaylightSavingSelection,
                   static_cast<std::int32_t>(i));
        });
        daylightSaving[i] = b;
    }
    ds->addStretch(1);
    TimeZoneRadioGroup = new QGroupBox(this);
    TimeZoneRadioGroup->setObjectName(QStringLiteral("TimeZoneRadioGroup"));
    setCaption(TimeZoneRadioGroup, Message(236));
    auto* tz = new QVBoxLayout(TimeZoneRadioGroup);
    const int tzMessages[] = {237, 238, 239, 245, 246};
    for (std::size_t i = 0; i < timeZone.size(); ++i) {
        auto* b = new QRadioButton(TimeZoneRadioGroup);
        b->setObjectName(QStringLiteral("TimeZone%1").arg(i));
        setCaption(b, Message(tzMessages[i]));
        tz->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, i] {
            choose(block::TimeZoneSelection, &Project::TimeZoneSelection, static_cast<std::int32_t>(i));
        });
        timeZone[i] = b;
    }
    row->addWidget(DaylightSavingRadioGroup);
    row->addWidget(TimeZoneRadioGroup);
    row->addStretch(1);
    content()->addLayout(row);
    UpdateLanguage();
}

void TSystemFlagCommentsForm::choose(int blockIndex, std::int32_t Project::*field, std::int32_t index) {
    // A click on the choice already stored makes no edit. The re-sync below always runs.
    if (document().project().*field != index) {
        // Only the given block is marked as changed.
        document().edit(BlockSet::of({blockIndex}), [&](Project& p) { p.*field = index; });
    }
    UpdateLanguage();
}

void TSystemFlagCommentsForm::UpdateLanguage() {
    TTableForm::UpdateLanguage();
    // A stored choice outside the list ticks nothing; it stays until the user picks one.
    const Project& p = document().project();
    for (std::size_t i = 0; i < daylightSaving.size(); ++i) {
        // Auto-exclusive buttons refuse to be unchecked when no other button is checked, so the
        // flag is lifted while each button is set.
        daylightSaving[i]->setAutoExclusive(false);
        daylightSaving[i]->setChecked(p.DaylightSavingSelection == static_cast<std::int32_t>(i));
        daylightSaving[i]->setAutoExclusive(true);
    }
    for (std::size_t i = 0; i < timeZone.size(); ++i) {
        timeZone[i]->setAutoExclusive(false);
        timeZone[i]->setChecked(p.TimeZoneSelection == static_cast<std::int32_t>(i));
        timeZone[i]->setAutoExclusive(true);
    }
}

} // namespace ladder
