/*
 * Builds the analog comparator window from three grids on three tabs: the comparators with two
 * bold equation lines under them, then the presets and the hysteresis values, each with a range
 * hint. Selecting a comparator, committing an edit or changing the language rebuilds the equation
 * lines from analogComparatorEquation for the current record. A request for a record switches to
 * the first tab before the base class handles it. Closing shows a warning whenever
 * CheckAnCmpLCDFormats reports any comparator.
 */
#include "ui/AnalogComparatorUnit.h"

#include "checks/analog_formats.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ladder {

namespace {

// A tab page: a grid with its range hint underneath.
QWidget* page(QWidget* parent, QWidget* grid, QLabel* hint) {
    // The grid gets stretch factor 1 so it grows with the tab while the hint keeps its own height;
    // a null hint leaves the grid alone on the page.
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(grid, 1);
    if (hint != nullptr) {
        l->addWidget(hint);
    }
    return w;
}

} // namespace

TAnalogComparatorForm::TAnalogComparatorForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("AnalogComparatorForm"), parent) {
    setTitle({"Analog Comparator Parameters", "Analog Karşılaştırıcı Ayarları"});
    AnalogComparatorTabSet = new QTabWidget(this);
    AnalogComparatorTabSet->setObjectName(QStringLiteral("AnalogComparatorTabSet"));
    const QString kindList = QStringLiteral("AnalogComparatorParameterTypeListBox");
    const QString numberList = QStringLiteral("ParameterNoListBox");
    const QString filter = QStringLiteral("AnalogComparatorFilterMaskEdit");
    // Each pair ties a grid column to the object name of a widget. Columns 1 and 4 share the kind
    // list and columns 2 and 5 share the number list, one pair for each operand; column 10 has no
    // entry.
    AnalogComparatorStringGrid =
        addGrid(TableGrid::AnalogComparators, QStringLiteral("AnalogComparatorStringGrid"),
                {{1, kindList},
                 {2, numberList},
                 {3, QStringLiteral("AnalogComparatorFunctionListBox")},
                 {4, kindList},
                 {5, numberList},
                 {6, QStringLiteral("ParameterNo16ListBox")},
                 {7, filter},
                 {8, filter},
                 {9, QStringLiteral("LadderCommentMaskEdit")},
                 {11, QStringLiteral("CommentMaskEdit")}});
    const QString value = QStringLiteral("AnalogCmpPrstMaskEdit");
    // The presets and hysteresis grids share one column map: values in columns 1 to 3, an LCD
    // format list in column 4 and a comment in column 5.
    const std::map<int, QString> presetNames{{1, value},
                                             {2, value},
                                             {3, value},
                                             {4, QStringLiteral("AnalogInputLCDFormatListBox")},
                                             {5, QStringLiteral("AnalogCmpPrstCommentMaskEdit")}};
    AnalogCmpPrstStringGrid =
        addGrid(TableGrid::AnalogComparatorPresets, QStringLiteral("AnalogCmpPrstStringGrid"), presetNames);
    AnalogCmpHysStringGrid =
        addGrid(TableGrid::AnalogComparatorHysteresis, QStringLiteral("AnalogCmpHysStringGrid"), presetNames);

    auto* presetHint = new QLabel(this);
    presetHint->setObjectName(QStringLiteral("PresetRangeLabel"));
    // Each hint shows the column 1 range of its own grid.
    setCaption(presetHint, columnHint(TableGrid::AnalogComparatorPresets, 1));
    auto* hysHint = new QLabel(this);
    hysHint->setObjectName(QStringLiteral("HysteresisRangeLabel"));
    setCaption(hysHint, columnHint(TableGrid::AnalogComparatorHysteresis, 1));
    EquationLabel1 = new QLabel(this);
    EquationLabel1->setObjectName(QStringLiteral("EquationLabel1"));
    EquationLabel2 = new QLabel(this);
    EquationLabel2->setObjectName(QStringLiteral("EquationLabel2"));
    QFont bold = EquationLabel1->font();
    bold.setBold(true);
    EquationLabel1->setFont(bold);
    EquationLabel2->setFont(bold);
    QWidget* first = page(AnalogComparatorTabSet, AnalogComparatorStringGrid, EquationLabel1);
    // page adds only one hint, so the second equation line is appended here. The cast holds
    // because page always gives its widget a QVBoxLayout.
    static_cast<QVBoxLayout*>(first->layout())->addWidget(EquationLabel2);
    // Tabs start with empty titles; the UpdateLanguage call at the end sets them.
    AnalogComparatorTabSet->addTab(first, QString());
    AnalogComparatorTabSet->addTab(page(AnalogComparatorTabSet, AnalogCmpPrstStringGrid, presetHint),
                                   QString());
    AnalogComparatorTabSet->addTab(page(AnalogComparatorTabSet, AnalogCmpHysStringGrid, hysHint), QString());
    AnalogComparatorTabSet->setMinimumHeight(420);
    content()->addWidget(AnalogComparatorTabSet, 1);
    connect(AnalogComparatorStringGrid, &TTableGrid::recordSelected, this, [this](int) { UpdateEQUText(); });
    // The grid gets a current cell before UpdateLanguage calls UpdateEQUText.
    AnalogComparatorStringGrid->setCurrentCell(0, 1);
    UpdateLanguage();
}

void TAnalogComparatorForm::UpdateEQUText() {
    // currentRecord is raised to at least 1, so a value of 0 before any selection builds the
    // equation for record 1.
    const int row = std::max(AnalogComparatorStringGrid->currentRecord(), 1);
    const auto [first, second] = analogComparatorEquation(document().project(), row);
    EquationLabel1->setText(qtext(first, language()));
    EquationLabel2->setText(qtext(second, language()));
    // The second line is hidden when the equation has only one part, so an empty bold line takes
    // no space.
    EquationLabel2->setVisible(!second.empty());
}

void TAnalogComparatorForm::UpdateLanguage() {
    TTableForm::UpdateLanguage();
    AnalogComparatorTabSet->setTabText(0, qtext({"Comparator Table", "Karşılaştırıcı Tablosu"}, language()));
    AnalogComparatorTabSet->setTabText(
        1, qtext({"Comparator Presets", "Karşılaştırıcı Preset Değerleri"}, language()));
    AnalogComparatorTabSet->setTabText(
        2, qtext({"Comparator Hysteresis Values", "Karşılaştırıcı Histeresiz Değerleri"}, language()));
    // The equation text depends on the language, so it is rebuilt here.
    UpdateEQUText();
}

void TAnalogComparatorForm::takeRequest(int row) {
    // Only rows of 1 or more switch back to the comparator tab; a row of 0 or below keeps the
    // current tab.
    if (row >= 1) {
        AnalogComparatorTabSet->setCurrentIndex(0);
    }
    TTableForm::takeRequest(row);
}

void TAnalogComparatorForm::beforeClose() {
    // This only warns: beforeClose returns nothing, so the window closes whatever the check finds.
    if (CheckAnCmpLCDFormats(document().project()).any()) {
        ShowMessageByIndex(dialogs(), 185, MessageKind::Warning);
    }
}

} // namespace ladder
