#include "ui/StateMachineUnit.h"

#include "editing/designers.h"
#include "model/cell_texts.h"
#include "ui/grid_palette.h"
#include "ui/laddermain.h"
#include "ui/table_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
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

constexpr int kRowHeight = 20;

QLineEdit* overlayEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->hide();
    return e;
}

TNoteGrid* makeGrid(QWidget* parent, const QString& name, int rows, int columns) {
    auto* g = new TNoteGrid(rows, columns, parent);
    g->setObjectName(name);
    g->verticalHeader()->setDefaultSectionSize(kRowHeight);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->horizontalHeader()->setHighlightSections(false);
    g->setWordWrap(false);
    return g;
}

// The view's column widths, widened where this font's texts would not fit.
void fitColumns(TNoteGrid* grid, const GridView& view) {
    const QFontMetrics fm(grid->font());
    const QFontMetrics hm(grid->horizontalHeader()->font());
    for (int c = 0; c < view.columns() && c < grid->columnCount(); ++c) {
        int longest = 0;
        for (const auto& row : view.cells) {
            longest = std::max(
                longest, fm.horizontalAdvance(QString::fromStdString(row[static_cast<std::size_t>(c)])));
        }
        const int head =
            hm.horizontalAdvance(QString::fromStdString(view.columnTitles[static_cast<std::size_t>(c)])) + 14;
        grid->setColumnWidth(c,
                             std::max({view.columnWidths[static_cast<std::size_t>(c)], head, longest + 10}));
    }
}

// Black is plain text: a dark palette's own text colour.
QColor colourOf(StateCellColour c, const QPalette& palette) {
    switch (c) {
    case StateCellColour::Red:
        return Qt::red;
    case StateCellColour::Grey:
        return QColor(128, 128, 128);
    case StateCellColour::Blue:
        return Qt::blue;
    case StateCellColour::Black:
        break;
    }
    return isDarkPalette(palette) ? palette.color(QPalette::Text) : QColor(Qt::black);
}

// A damaged file may hold any value: then no item is checked.
void checkIndex(QButtonGroup* group, std::int32_t index) {
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) {
        b->setChecked(group->id(b) == index);
    }
    group->setExclusive(true);
}

bool leavesEntry(QEvent* event) {
    // Another window taking the activation (a message box, another application) is not leaving.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool isTimeColumn(int column) {
    return column == state_column::TSet || column == state_column::TMin || column == state_column::TMax;
}

} // namespace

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
    for (int tab = 0; tab < 6; ++tab) {
        StateMachinePageControl->addTab(QString());
    }
    top->addWidget(StateMachinePageControl);

    pages_ = new QStackedWidget(this);
    StateStringGrid = makeGrid(pages_, QStringLiteral("StateStringGrid"), static_cast<int>(kStateLines),
                               state_column::Count);
    CoilStringGrid = makeGrid(pages_, QStringLiteral("CoilStringGrid"), static_cast<int>(kStateMachineCoils),
                              note_column::Count);
    OutputStringGrid = makeGrid(pages_, QStringLiteral("OutputStringGrid"),
                                static_cast<int>(kStateMachineOutputs), note_column::Count);
    // The notes' comments take the room the wide state table leaves them.
    CoilStringGrid->horizontalHeader()->setStretchLastSection(true);
    OutputStringGrid->horizontalHeader()->setStretchLastSection(true);
    pages_->addWidget(StateStringGrid);
    pages_->addWidget(CoilStringGrid);
    pages_->addWidget(OutputStringGrid);
    top->addWidget(pages_, 1);

    TimeMaskEdit = overlayEdit(StateStringGrid->viewport(), QStringLiteral("TimeMaskEdit"));
    StateCommentMaskEdit = overlayEdit(StateStringGrid->viewport(), QStringLiteral("StateCommentMaskEdit"));
    StateCommentMaskEdit->setMaxLength(45);
    LadderCommentMaskEdit = overlayEdit(CoilStringGrid->viewport(), QStringLiteral("LadderCommentMaskEdit"));
    LadderCommentMaskEdit->setMaxLength(20);
    CommentMaskEdit = overlayEdit(CoilStringGrid->viewport(), QStringLiteral("CommentMaskEdit"));
    CommentMaskEdit->setMaxLength(45);
    const auto makeList = [this](const QString& name) {
        auto* l = new QListWidget(StateStringGrid->viewport());
        l->setObjectName(name);
        l->hide();
        l->installEventFilter(this);
        connect(l, &QListWidget::itemClicked, this, [this, l](QListWidgetItem* it) {
            if (openList_.list == l) {
                chooseFromList(l->row(it));
            }
        });
        return l;
    };
    StateNoListBox = makeList(QStringLiteral("StateNoListBox"));
    SourceListBox = makeList(QStringLiteral("SourceListBox"));
    StatusListBox = makeList(QStringLiteral("StatusListBox"));
    NextListBox = makeList(QStringLiteral("NextListBox"));
    UnitListBox = makeList(QStringLiteral("UnitListBox"));

    StateStringGrid->onLeave = [this](int line, int column, const QString& typed) {
        leaveStateEntry(line, column, typed);
    };
    CoilStringGrid->onLeave = [this](int row, int column, const QString& typed) {
        leaveNoteEntry(NoteList::Coils, row, column, typed);
    };
    OutputStringGrid->onLeave = [this](int row, int column, const QString& typed) {
        leaveNoteEntry(NoteList::Outputs, row, column, typed);
    };
    connect(StateStringGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { StateStringGridDblClick(row + 1, column); });
    connect(CoilStringGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { CoilStringGridDblClick(row + 1, column); });
    connect(OutputStringGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { OutputStringGridDblClick(row + 1, column); });
    connect(StateMachinePageControl, &QTabBar::currentChanged, this, [this](int tab) { tabChanged(tab); });
    for (TNoteGrid* g : {StateStringGrid, CoilStringGrid, OutputStringGrid}) {
        // An entry belongs to its cell: scrolling the grid under it leaves it, as a click elsewhere does.
        for (QScrollBar* bar : {g->verticalScrollBar(), g->horizontalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                if (openList_.list != nullptr || anyEntryOpen()) {
                    commitEntries();
                }
            });
        }
        g->installEventFilter(this);
    }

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

    QSize size(1520, 860);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize());
    }
    resize(size);
    UpdateLanguage();
}

int TStateMachineForm::currentTab() const {
    return std::clamp(StateMachinePageControl->currentIndex(), 0, 5);
}

void TStateMachineForm::takeRequest(int request) {
    if (request != 0 && request != 1) {
        return;
    }
    requestedTab_ = request * 3;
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
        b->setText(qtext(yesNoText(retentive_->id(b)), lang));
    }
    refresh();
}

void TStateMachineForm::refresh() {
    const Project& p = doc_.project();
    const Language lang = doc_.language();
    const int machine = currentMachine();
    MachineLabel->setText(machine == 0 ? QStringLiteral("A:") : QStringLiteral("B:"));
    RetentiveRadioGroup->setTitle(qtext(stateMachineRetentiveCaption(machine), lang));
    const std::int32_t retentive = p.StateMachineTable.Retentive[static_cast<std::size_t>(machine)];
    checkIndex(retentive_, retentive);
    QPalette pal = palette();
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
    refreshStateGrid();
    refreshNotesGrid(CoilStringGrid, stateInputsGridView(p, machine, lang));
    refreshNotesGrid(OutputStringGrid, stateOutputsGridView(p, machine, lang));
}

void TStateMachineForm::refreshStateGrid() {
    const Project& p = doc_.project();
    const int machine = currentMachine();
    const GridView view = stateTableGridView(p, machine, doc_.language());
    StateStringGrid->showView(view);
    fitColumns(StateStringGrid, view);
    for (int line = 1; line <= view.rows(); ++line) {
        for (int column = 0; column < view.columns(); ++column) {
            QTableWidgetItem* it = StateStringGrid->item(line - 1, column);
            it->setForeground(
                colourOf(stateTableCellColour(p, machine, line, column), StateStringGrid->palette()));
            if (column == 0) {
                // Only the title row is the darker grey here: the line headers follow the zebra.
                const int grey = line % 2 == 0 ? 248 : 240;
                it->setBackground(isDarkPalette(StateStringGrid->palette())
                                      ? StateStringGrid->palette().color(
                                            line % 2 == 0 ? QPalette::Base : QPalette::AlternateBase)
                                      : QColor(grey, grey, grey));
            }
        }
    }
}

void TStateMachineForm::refreshNotesGrid(TNoteGrid* grid, const GridView& view) {
    grid->showView(view);
    fitColumns(grid, view);
}

void TStateMachineForm::tabChanged(int tab) {
    // Whatever was open belongs to the tab that was left: it is stored there before the switch.
    commitEntries();
    pages_->setCurrentIndex(std::clamp(tab, 0, 5) % 3);
    refresh();
}

void TStateMachineForm::StateStringGridDblClick(int line, int column) {
    if (line < 1 || line > static_cast<int>(kStateLines) || column < 0 || column >= state_column::Count) {
        return;
    }
    commitEntries();
    const int machine = currentMachine();
    const CellEditor e = stateTableCellEditor(doc_.project(), machine, line, column, doc_.language());
    switch (e.kind) {
    case CellEditorKind::None:
        return;
    case CellEditorKind::Toggle:
        toggleStateOutput(doc_, machine, line, column - state_column::Q1 + 1, ui_);
        refresh();
        return;
    case CellEditorKind::List: {
        QListWidget* list = StateNoListBox;
        if (column == state_column::C1 || column == state_column::C2) {
            list = SourceListBox;
        } else if (column == state_column::C1Status || column == state_column::C2Status) {
            list = StatusListBox;
        } else if (column == state_column::C1Next || column == state_column::C2Next) {
            list = NextListBox;
        } else if (column == state_column::Unit) {
            list = UnitListBox;
        }
        openList(list, line, column, e);
        return;
    }
    case CellEditorKind::Masked:
    case CellEditorKind::Text: {
        QLineEdit* edit = e.kind == CellEditorKind::Masked ? TimeMaskEdit : StateCommentMaskEdit;
        if (e.kind == CellEditorKind::Masked) {
            edit->setInputMask(qtInputMask(e.mask));
        }
        entryMachine_ = machine;
        StateStringGrid->openEntry(edit, line, column, QString::fromStdString(e.startText));
        QRect g = edit->geometry();
        const int wanted = e.kind == CellEditorKind::Masked ? 64 : g.width();
        g.setWidth(std::max(g.width(), wanted));
        edit->setGeometry(g);
        if (e.kind == CellEditorKind::Masked) {
            edit->setCursorPosition(0);
        } else {
            edit->selectAll();
        }
        return;
    }
    }
}

void TStateMachineForm::CoilStringGridDblClick(int row, int column) {
    notesDblClick(NoteList::Coils, row, column);
}

void TStateMachineForm::OutputStringGridDblClick(int row, int column) {
    notesDblClick(NoteList::Outputs, row, column);
}

void TStateMachineForm::notesDblClick(NoteList list, int row, int column) {
    commitEntries();
    const int machine = currentMachine();
    const CellEditor e = stateNotesCellEditor(doc_.project(), machine, list, row, column, doc_.language());
    TNoteGrid* grid = list == NoteList::Coils ? CoilStringGrid : OutputStringGrid;
    if (e.kind == CellEditorKind::Toggle) {
        toggleStateMachineLC(doc_, machine, list, row);
        refresh();
    } else if (e.kind == CellEditorKind::Text) {
        QLineEdit* edit = column == note_column::LadderComment ? LadderCommentMaskEdit : CommentMaskEdit;
        edit->setMaxLength(e.maxLength);
        entryMachine_ = machine;
        grid->openEntry(edit, row, column, QString::fromStdString(e.startText));
        edit->selectAll();
    }
}

void TStateMachineForm::leaveStateEntry(int line, int column, const QString& typed) {
    const int machine = entryMachine_;
    if (isTimeColumn(column)) {
        // The masked field as it stands: a blank place reads as 0.
        const StateTimeField field = column == state_column::TSet   ? StateTimeField::TSet
                                     : column == state_column::TMin ? StateTimeField::TMin
                                                                    : StateTimeField::TMax;
        enterStateTime(doc_, machine, line, field, enteredText(TimeMaskEdit).toStdString(), ui_);
    } else if (column == state_column::Comment) {
        setStateComment(doc_, machine, line, typed.toStdString(), ui_);
    }
    refresh();
}

void TStateMachineForm::leaveNoteEntry(NoteList list, int row, int column, const QString& typed) {
    const std::string t = typed.toStdString();
    if (column == note_column::LadderComment) {
        storeStateMachineLadderComment(doc_, entryMachine_, list, row, t, ui_);
    } else if (column == note_column::Comment) {
        storeStateMachineComment(doc_, entryMachine_, list, row, t, ui_);
    }
    refresh();
}

void TStateMachineForm::openList(QListWidget* list, int line, int column, const CellEditor& editor) {
    list->clear();
    for (const std::string& s : editor.items) {
        list->addItem(QString::fromStdString(s));
    }
    const QRect cell = StateStringGrid->visualRect(StateStringGrid->model()->index(line - 1, column));
    const int rowHeight = list->count() > 0 ? list->sizeHintForRow(0) : 16;
    const int height = std::min(list->count(), 12) * rowHeight + 2 * list->frameWidth() + 2;
    const int width = std::max({cell.width(), 60, list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24});
    const QWidget* viewport = StateStringGrid->viewport();
    int top = cell.top();
    // A list that would run off the grid opens upwards.
    if (top + height > viewport->height()) {
        top = std::max(0, cell.bottom() - height);
    }
    const int left = std::max(0, std::min(cell.left(), viewport->width() - width));
    list->setGeometry(left, top, width, height);
    openList_ = {list, currentMachine(), line, column};
    list->show();
    list->raise();
    list->setFocus();
    // After the focus: a list taking the focus makes its first entry current, but a stored code
    // outside the list must open with nothing selected.
    if (editor.currentIndex >= 0 && editor.currentIndex < list->count()) {
        list->setCurrentRow(editor.currentIndex);
        list->scrollToItem(list->currentItem());
    } else {
        list->setCurrentIndex(QModelIndex());
        list->clearSelection();
    }
}

void TStateMachineForm::chooseFromList(int position) {
    if (openList_.list == nullptr) {
        return;
    }
    const OpenList open = openList_;
    dropList();
    if (position < 0 || position >= open.list->count()) {
        return;
    }
    const int m = open.machine;
    const int line = open.line;
    const auto value = static_cast<std::int32_t>(position);
    switch (open.column) {
    case state_column::StateNo:
        if (position == 0) {
            insertState(doc_, m, line, ui_);
        } else {
            deleteState(doc_, m, line, ui_);
        }
        break;
    case state_column::C1:
        setStateSource(doc_, m, line, 1, value);
        break;
    case state_column::C2:
        setStateSource(doc_, m, line, 2, value);
        break;
    case state_column::C1Status:
        setStateStatus(doc_, m, line, 1, value);
        break;
    case state_column::C2Status:
        setStateStatus(doc_, m, line, 2, value);
        break;
    case state_column::C1Next:
        setStateNext(doc_, m, line, 1, value + 1);
        break;
    case state_column::C2Next:
        setStateNext(doc_, m, line, 2, value + 1);
        break;
    case state_column::Unit:
        chooseStateUnit(doc_, m, line, value);
        break;
    default:
        break;
    }
    refresh();
}

void TStateMachineForm::dropList() {
    QListWidget* list = openList_.list;
    if (list == nullptr) {
        return;
    }
    openList_ = {};
    const bool hadFocus = list->hasFocus();
    list->hide();
    if (hadFocus) {
        StateStringGrid->setFocus();
    }
}

void TStateMachineForm::commitEntries() {
    dropList();
    StateStringGrid->commitEntry();
    CoilStringGrid->commitEntry();
    OutputStringGrid->commitEntry();
}

bool TStateMachineForm::anyEntryOpen() const {
    return StateStringGrid->entryOpen() || CoilStringGrid->entryOpen() || OutputStringGrid->entryOpen();
}

bool TStateMachineForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter or F2 on a cell opens it as a double click does.
    if (event->type() == QEvent::KeyPress &&
        (watched == StateStringGrid || watched == CoilStringGrid || watched == OutputStringGrid)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* g = static_cast<TNoteGrid*>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) && g->currentRow() >= 0) {
            const int row = g->currentRow() + 1;
            const int column = g->currentColumn();
            if (g == StateStringGrid) {
                StateStringGridDblClick(row, column);
            } else if (g == CoilStringGrid) {
                CoilStringGridDblClick(row, column);
            } else {
                OutputStringGridDblClick(row, column);
            }
            return true;
        }
    }
    if (openList_.list != nullptr && watched == openList_.list) {
        if (event->type() == QEvent::FocusOut && leavesEntry(event)) {
            dropList();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                dropList();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                chooseFromList(openList_.list->currentRow());
                return true;
            }
        }
    }
    return TChildForm::eventFilter(watched, event);
}

void TStateMachineForm::showEvent(QShowEvent* event) {
    if (requestedTab_ >= 0) {
        const int tab = requestedTab_;
        requestedTab_ = -1;
        StateMachinePageControl->setCurrentIndex(tab);
    }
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
    QSize size(std::max(width(), wanted), height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize());
    }
    if (size != this->size()) {
        resize(size);
    }
}

void TStateMachineForm::closeEvent(QCloseEvent* event) {
    commitEntries();
    TChildForm::closeEvent(event);
}

void TStateMachineForm::reject() {
    commitEntries();
    TChildForm::reject();
}

TStateMachineForm* createStateMachineForm(TMainForm& main) {
    auto* form = new TStateMachineForm(main.document(), main.dialogs(), &main);
    main.registerChildForm(ChildForm::StateMachines, form,
                           [form](int request) { form->takeRequest(request); });
    return form;
}

} // namespace ladder
