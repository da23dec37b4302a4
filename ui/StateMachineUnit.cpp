/*
 * Builds the state machine designer: a heading, six tabs, a stack of two grids, a retentive yes/no
 * choice and information lines. A tab number is split by pageOf into a grid kind (tab % 3) and a
 * machine (tab / 3). showPages points the state grid at that machine's table and the second grid
 * at its coils or outputs, then picks which grid the stack shows. Before a tab switch, a retentive
 * change, close or reject, commitEntries stores any open cell entry, so the entry lands on the
 * page it was opened on. A tab request from the main window waits in requestedTab_ until the form
 * is shown, then is used once.
 */
#include "ui/StateMachineUnit.h"

#include "editing/designers.h"
#include "model/cell_texts.h"
#include "ui/laddermain.h"
#include "ui/table_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ladder {
namespace {

// Default pixel height of each row, given to the vertical headers of both grids.
constexpr int kRowHeight = 20;

// A damaged file may hold any value: then no item is checked.
void checkIndex(QButtonGroup* group, std::int32_t index) {
    // An exclusive group always keeps one button checked, so exclusivity is lifted while every
    // button is set. Example: index 2 with ids 0 and 1 leaves both unchecked, and the group is
    // made exclusive again afterwards.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) {
        b->setChecked(group->id(b) == index);
    }
    group->setExclusive(true);
}

// The page a tab shows.
DesignerPage pageOf(int tab) {
    // Tab order within a machine is table, coils, outputs. Example: tab 4 gives kPages[1] =
    // StateInputs and page 1, which is machine B's coils.
    static constexpr std::array<DesignerGrid, 3> kPages = {
        DesignerGrid::StateTable, DesignerGrid::StateInputs, DesignerGrid::StateOutputs};
    // The clamp keeps the kPages index in 0..2 and the machine page at 0 or 1 for any input.
    tab = std::clamp(tab, 0, 5);
    return {kPages[static_cast<std::size_t>(tab % 3)], tab / 3};
}

} // namespace

// Widgets are built first and UpdateLanguage runs last, because it calls refresh, which reads the
// tab bar, the radio group, the information labels and both grids.
TStateMachineForm::TStateMachineForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TChildForm(parent), doc_(doc), ui_(ui) {
    setObjectName(QStringLiteral("StateMachineForm"));
    auto* top = new QVBoxLayout(this);

    auto* heading = new QHBoxLayout;
    top->addLayout(heading);
    MachineLabel = new QLabel(this);
    MachineLabel->setObjectName(QStringLiteral("MachineLabel"));
    QFont big = MachineLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2.2);
    MachineLabel->setFont(big);
    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont title = TitleLabel->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    TitleLabel->setFont(title);
    heading->addWidget(MachineLabel);
    heading->addSpacing(12);
    heading->addWidget(TitleLabel);
    heading->addStretch(1);

    StateMachinePageControl = new QTabBar(this);
    StateMachinePageControl->setObjectName(QStringLiteral("StateMachinePageControl"));
    StateMachinePageControl->setExpanding(false);
    // The tabs start without captions; UpdateLanguage fills them in.
    for (int tab = 0; tab < 6; ++tab) {
        StateMachinePageControl->addTab(QString());
    }
    top->addWidget(StateMachinePageControl);

    pages_ = new QStackedWidget(this);
    using namespace state_column;
    const QString time = QStringLiteral("TimeMaskEdit");
    // Each column is tied to its entry widget by object name. Columns that share a name also share
    // one widget: C1 and C2, the status pair, the next pair, and TSet, TMin and TMax. The grid
    // starts on machine A's table, and showPages retargets it later.
    StateStringGrid = new TTableGrid(doc_, ui_, DesignerPage{DesignerGrid::StateTable, 0},
                                     {{StateNo, QStringLiteral("StateNoListBox")},
                                      {C1, QStringLiteral("SourceListBox")},
                                      {C2, QStringLiteral("SourceListBox")},
                                      {C1Status, QStringLiteral("StatusListBox")},
                                      {C2Status, QStringLiteral("StatusListBox")},
                                      {C1Next, QStringLiteral("NextListBox")},
                                      {C2Next, QStringLiteral("NextListBox")},
                                      {Unit, QStringLiteral("UnitListBox")},
                                      {TSet, time},
                                      {TMin, time},
                                      {TMax, time},
                                      {Comment, QStringLiteral("StateCommentMaskEdit")}},
                                     pages_);
    StateStringGrid->setObjectName(QStringLiteral("StateStringGrid"));
    CoilStringGrid = new TTableGrid(doc_, ui_, DesignerPage{DesignerGrid::StateInputs, 0},
                                    {{note_column::LadderComment, QStringLiteral("LadderCommentMaskEdit")},
                                     {note_column::Comment, QStringLiteral("CommentMaskEdit")}},
                                    pages_);
    CoilStringGrid->setObjectName(QStringLiteral("CoilStringGrid"));
    // Both names point to the same grid, which shows either the coils or the outputs.
    OutputStringGrid = CoilStringGrid;
    // The notes' comments take the room the wide state table leaves them.
    CoilStringGrid->horizontalHeader()->setStretchLastSection(true);
    // The line headers follow the rows' grey; the coils' and outputs' names keep the darker one.
    StateStringGrid->setGreyLook(true);
    CoilStringGrid->setGreyLook();
    // Stack index 0 is the state table and index 1 is the notes grid; showPages relies on this
    // order.
    for (TTableGrid* g : {StateStringGrid, CoilStringGrid}) {
        g->verticalHeader()->setDefaultSectionSize(kRowHeight);
        pages_->addWidget(g);
    }
    top->addWidget(pages_, 1);

    // The entry widgets are looked up by the same names given to the grids above, so the names in
    // the two places must match.
    StateNoListBox = StateStringGrid->listBox(QStringLiteral("StateNoListBox"));
    SourceListBox = StateStringGrid->listBox(QStringLiteral("SourceListBox"));
    StatusListBox = StateStringGrid->listBox(QStringLiteral("StatusListBox"));
    NextListBox = StateStringGrid->listBox(QStringLiteral("NextListBox"));
    UnitListBox = StateStringGrid->listBox(QStringLiteral("UnitListBox"));
    TimeMaskEdit = StateStringGrid->lineEdit(time);
    StateCommentMaskEdit = StateStringGrid->lineEdit(QStringLiteral("StateCommentMaskEdit"));
    // The typed lengths are capped at 45 characters for state and note comments and 20 for ladder
    // comments.
    StateCommentMaskEdit->setMaxLength(45);
    LadderCommentMaskEdit = CoilStringGrid->lineEdit(QStringLiteral("LadderCommentMaskEdit"));
    LadderCommentMaskEdit->setMaxLength(20);
    CommentMaskEdit = CoilStringGrid->lineEdit(QStringLiteral("CommentMaskEdit"));
    CommentMaskEdit->setMaxLength(45);
    connect(StateMachinePageControl, &QTabBar::currentChanged, this, [this](int tab) { tabChanged(tab); });

    auto* bottom = new QHBoxLayout;
    top->addLayout(bottom);
    RetentiveRadioGroup = new QGroupBox(this);
    RetentiveRadioGroup->setObjectName(QStringLiteral("RetentiveRadioGroup"));
    auto* radios = new QHBoxLayout(RetentiveRadioGroup);
    retentive_ = new QButtonGroup(RetentiveRadioGroup);
    for (int id = 0; id < 2; ++id) {
        auto* b = new QRadioButton(RetentiveRadioGroup);
        b->setObjectName(QStringLiteral("RetentiveRadioGroup%1").arg(id));
        retentive_->addButton(b, id);
        radios->addWidget(b);
    }
    // An open entry is stored first so it goes to the current machine before the document changes.
    // refresh then redraws the check and the red colour from the stored value.
    connect(retentive_, &QButtonGroup::idClicked, this, [this](int id) {
        commitEntries();
        setStateMachineRetentive(doc_, currentMachine(), id);
        refresh();
    });
    bottom->addWidget(RetentiveRadioGroup, 0, Qt::AlignTop);
    bottom->addSpacing(16);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    for (std::size_t i = 0; i < InformationLabels.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("InformationLabel%1").arg(i + 1));
        InformationLabels[i] = l;
        lines->addWidget(l);
    }
    bottom->addLayout(lines, 1);
    DoneButton = new QPushButton(this);
    DoneButton->setObjectName(QStringLiteral("DoneButton"));
    DoneButton->setAutoDefault(false);
    DoneButton->setMinimumWidth(90);
    connect(DoneButton, &QPushButton::clicked, this, [this] { close(); });
    bottom->addWidget(DoneButton, 0, Qt::AlignBottom);

    // The default size is reduced to fit the primary screen's available area.
    QSize size(1520, 860);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize());
    }
    resize(size);
    UpdateLanguage();
}

// The clamp gives 0 when the bar reports -1, for example when no tab is current.
int TStateMachineForm::currentTab() const {
    return std::clamp(StateMachinePageControl->currentIndex(), 0, 5);
}

void TStateMachineForm::takeRequest(int request) {
    // Values other than 0 and 1 are ignored, and any pending request is left as it was.
    if (request != 0 && request != 1) {
        return;
    }
    // Request 0 maps to tab 0 and request 1 to tab 3, which are the state table tabs of machines A
    // and B.
    requestedTab_ = request * 3;
    // A visible form switches tabs at once; a hidden one keeps the tab for showEvent.
    if (isVisible()) {
        StateMachinePageControl->setCurrentIndex(requestedTab_);
        requestedTab_ = -1;
    }
}

void TStateMachineForm::UpdateLanguage() {
    const Language lang = doc_.language();
    const QString title = qtext(stateMachineDesignerTitle(), lang);
    setWindowTitle(title);
    TitleLabel->setText(title);
    DoneButton->setText(qtext(Message(24), lang));
    for (int tab = 0; tab < 6; ++tab) {
        StateMachinePageControl->setTabText(tab, qtext(stateMachineTabCaption(tab), lang));
    }
    for (QAbstractButton* b : retentive_->buttons()) {
        // Each radio button's id (0 or 1) picks its yes/no caption.
        b->setText(qtext(yesNoText(retentive_->id(b)), lang));
    }
    refresh();
}

void TStateMachineForm::refresh() {
    const Project& p = doc_.project();
    const Language lang = doc_.language();
    const int machine = currentMachine();
    // Machine 0 is labelled A and every other machine B.
    MachineLabel->setText(machine == 0 ? QStringLiteral("A:") : QStringLiteral("B:"));
    RetentiveRadioGroup->setTitle(qtext(stateMachineRetentiveCaption(machine), lang));
    const std::int32_t retentive = p.StateMachineTable.Retentive[static_cast<std::size_t>(machine)];
    checkIndex(retentive_, retentive);
    QPalette pal = palette();
    // Only a stored value of 1 turns the group's text red. Any other value gets the form's
    // unchanged palette, and checkIndex leaves values other than 0 and 1 unchecked.
    if (retentive == 1) {
        pal.setColor(QPalette::WindowText, Qt::red);
        pal.setColor(QPalette::Text, Qt::red);
        pal.setColor(QPalette::ButtonText, Qt::red);
    }
    RetentiveRadioGroup->setPalette(pal);
    const auto info = stateMachineInformation(machine);
    for (std::size_t i = 0; i < info.size(); ++i) {
        InformationLabels[i]->setText(qtext(info[i], lang));
    }
    showPages();
}

// The state grid always shows the current machine's table, even while a notes tab is up. Example:
// tab 5 gives {StateOutputs, 1}, so the state grid shows {StateTable, 1}, the notes grid shows
// {StateOutputs, 1}, and the stack shows index 1. On a table tab, the notes grid moves to that
// machine's coils.
void TStateMachineForm::showPages() {
    const int tab = currentTab();
    const DesignerPage page = pageOf(tab);
    const DesignerPage table{DesignerGrid::StateTable, page.page};
    const DesignerPage notes =
        page.grid == DesignerGrid::StateTable ? DesignerPage{DesignerGrid::StateInputs, page.page} : page;
    for (const auto& [grid, shown] : {std::pair{StateStringGrid, table}, std::pair{CoilStringGrid, notes}}) {
        // A grid already on the wanted page is only refreshed; setGrid runs only when the page
        // changes.
        if (grid->grid() == GridRef{shown}) {
            grid->refresh();
        } else {
            grid->setGrid(shown);
        }
    }
    // The grid's object name follows the page it shows, so it answers to the coils' name or the
    // outputs' name.
    CoilStringGrid->setObjectName(notes.grid == DesignerGrid::StateInputs
                                      ? QStringLiteral("CoilStringGrid")
                                      : QStringLiteral("OutputStringGrid"));
    pages_->setCurrentIndex(page.grid == DesignerGrid::StateTable ? 0 : 1);
}

void TStateMachineForm::tabChanged(int /*tab*/) {
    // Whatever was open belongs to the tab that was left: it is stored there before the switch.
    commitEntries();
    refresh();
}

// The line and column go straight to the grid, which decides what entry opens.
void TStateMachineForm::StateStringGridDblClick(int line, int column) {
    StateStringGrid->openEditor(line, column);
}

void TStateMachineForm::CoilStringGridDblClick(int row, int column) {
    notesDblClick(DesignerGrid::StateInputs, row, column);
}

void TStateMachineForm::OutputStringGridDblClick(int row, int column) {
    notesDblClick(DesignerGrid::StateOutputs, row, column);
}

void TStateMachineForm::notesDblClick(DesignerGrid page, int row, int column) {
    // Only the handler that matches the shown notes page opens an entry. A coils double click
    // while the outputs show, or on a table tab, does nothing.
    if (pageOf(currentTab()).grid == page) {
        CoilStringGrid->openEditor(row, column);
    }
}

void TStateMachineForm::commitEntries() {
    for (TTableGrid* g : {StateStringGrid, CoilStringGrid}) {
        // An open entry is first stored and then removed, on both grids, whichever one holds it.
        g->commitEntry();
        g->dropEntry();
    }
}

void TStateMachineForm::showEvent(QShowEvent* event) {
    // The pending tab is cleared before use so it applies only once. Setting it also emits
    // currentChanged, which runs tabChanged.
    if (requestedTab_ >= 0) {
        const int tab = requestedTab_;
        requestedTab_ = -1;
        StateMachinePageControl->setCurrentIndex(tab);
    }
    // UpdateLanguage refreshes, so the tab chosen above is drawn with current captions and data.
    UpdateLanguage();
    fitStateTable();
    TChildForm::showEvent(event);
}

void TStateMachineForm::fitStateTable() {
    // Wide enough for all 28 columns where the screen allows it.
    int wanted =
        2 * StateStringGrid->frameWidth() + StateStringGrid->verticalScrollBar()->sizeHint().width() + 4;
    for (int c = 0; c < StateStringGrid->columnCount(); ++c) {
        wanted += StateStringGrid->columnWidth(c);
    }
    const QMargins m = layout()->contentsMargins();
    wanted += m.left() + m.right();
    // The window only grows to fit the table, never narrows, and stays within the screen.
    QSize size(std::max(width(), wanted), height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize());
    }
    // resize runs only when the size would change.
    if (size != this->size()) {
        resize(size);
    }
}

void TStateMachineForm::closeEvent(QCloseEvent* event) {
    // Closing stores any open entry before the base class closes the form.
    commitEntries();
    TChildForm::closeEvent(event);
}

void TStateMachineForm::reject() {
    // Escape and other rejects also store the open entry rather than discard it.
    commitEntries();
    TChildForm::reject();
}

TStateMachineForm* createStateMachineForm(TMainForm& main) {
    auto* form = new TStateMachineForm(main.document(), main.dialogs(), &main);
    // The main window forwards its open requests to takeRequest through this callback.
    main.registerChildForm(ChildForm::StateMachines, form,
                           [form](int request) { form->takeRequest(request); });
    return form;
}

} // namespace ladder
