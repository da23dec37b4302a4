/*
 * Builds the counter comparator window on TTableForm: a format line and an offset hint, then a tab
 * control holding the comparator grid and the comparator preset grid, then a bold equation line.
 * The equation follows the comparator grid's selected record. It is rebuilt on selection, on
 * language change and after each commit, and it is visible only while the comparator tab is
 * current. takeRequest brings that tab to the front before the base form handles a row request.
 */
#include "ui/CounterComparatorUnit.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ladder {

TCounterComparatorForm::TCounterComparatorForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("CounterComparatorForm"), parent) {
    setTitle({"Counter Comparator Parameters", "Sayıcı Karşılaştırıcı Ayarları"});
    addLine(QStringLiteral("FormatLabel"),
            {"Format:   (Parameter A + Offset)  [ < , <= , = , != , > , >= ]  (Parameter B)",
             "Format:   (Parametre A + Ofset)  [ < , <= , = , != , > , >= ]  (Parametre B)"});
    // The hint is column 3's hint of the comparator grid, the same column that gets the offset
    // editor below.
    addLine(QStringLiteral("OffsetLabel"), columnHint(TableGrid::CounterComparators, 3));
    CntCmpTabControl = new QTabWidget(this);
    CntCmpTabControl->setObjectName(QStringLiteral("CntCmpTabControl"));
    // Both operands share one kind editor and one number editor: parameter A uses columns 1 and 2,
    // and parameter B uses columns 5 and 6.
    const QString kindList = QStringLiteral("CounterComparatorParameterTypeListBox");
    const QString numberList = QStringLiteral("ParameterNo32ListBox");
    CounterComparatorStringGrid =
        addGrid(TableGrid::CounterComparators, QStringLiteral("CounterComparatorStringGrid"),
                {{1, kindList},
                 {2, numberList},
                 {3, QStringLiteral("CounterComparatorOffsetMaskEdit")},
                 {4, QStringLiteral("CounterComparatorFunctionListBox")},
                 {5, kindList},
                 {6, numberList},
                 {7, QStringLiteral("LadderCommentMaskEdit")},
                 {9, QStringLiteral("CommentMaskEdit")}});
    const QString preset = QStringLiteral("CntCmpPrstMaskEdit");
    CntCmpPrstStringGrid =
        addGrid(TableGrid::CounterComparatorPresets, QStringLiteral("CntCmpPrstStringGrid"),
                {{1, preset}, {2, preset}, {3, preset}, {4, QStringLiteral("CommentMaskEdit")}});
    CntCmpTabControl->addTab(CounterComparatorStringGrid, QString());
    CntCmpTabControl->addTab(CntCmpPrstStringGrid, QString());
    CntCmpTabControl->setMinimumHeight(360);
    content()->addWidget(CntCmpTabControl, 1);
    EquationLabel = addLine(QStringLiteral("EquationLabel"));
    QFont bold = EquationLabel->font();
    bold.setBold(true);
    EquationLabel->setFont(bold);
    connect(CounterComparatorStringGrid, &TTableGrid::recordSelected, this, [this](int) { UpdateEQUText(); });
    // The equation describes a comparator row only, so it is hidden while the presets tab (index
    // 1) is current.
    connect(CntCmpTabControl, &QTabWidget::currentChanged, this,
            [this](int index) { EquationLabel->setVisible(index == 0); });
    CounterComparatorStringGrid->setCurrentCell(0, 1);
    // Runs last because the override writes tab texts and the equation into widgets that must
    // already exist.
    UpdateLanguage();
}

void TCounterComparatorForm::UpdateEQUText() {
    // Any record number below 1 (no data row selected) falls back to record 1, so the label always
    // shows some comparator's equation.
    const int row = std::max(CounterComparatorStringGrid->currentRecord(), 1);
    EquationLabel->setText(qtext(counterComparatorEquation(document().project(), row), language()));
}

void TCounterComparatorForm::UpdateLanguage() {
    TTableForm::UpdateLanguage();
    CntCmpTabControl->setTabText(0, qtext({"Comparator Table", "Karşılaştırıcı Tablosu"}, language()));
    CntCmpTabControl->setTabText(
        1, qtext({"Comparator Presets", "Karşılaştırıcı Preset Değerleri"}, language()));
    UpdateEQUText();
}

void TCounterComparatorForm::takeRequest(int row) {
    // Only a real row (1 or more) switches to the comparator table. Smaller values leave the
    // current tab as it is.
    if (row >= 1) {
        CntCmpTabControl->setCurrentIndex(0);
    }
    TTableForm::takeRequest(row);
}

} // namespace ladder
