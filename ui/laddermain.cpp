/*
 * Builds and runs the main window: the ladder grid, the Editor/Simulation buttons, the rotating
 * warning panel, the transfer progress, the menus and the contact, coil and link pop-ups. Every
 * caption is stored bilingually in captions_ and applied by UpdateLanguage. Cell edits go through
 * editor_, project settings through doc_.edit. The DocumentSignals change signal then refreshes
 * ticks, captions and the grid. Secondary windows are registered per ChildForm. ActivateAChildForm
 * and RetrieveMainFormState make the main window inert and restore it in counted pairs. Most
 * commands first call storeOpenComment so an open comment box is written before they read the
 * project.
 */
#include "ui/laddermain.h"

#include "device/transfer_gate.h"
#include "model/brand.h"
#include "model/codepage.h"
#include "model/operands.h"
#include "model/project_diff.h"
#include "model/services.h"
#include "model/workfile.h"
#include "ui/AboutUnit.h"
#include "ui/CrossReferenceUnit.h"
#include "ui/HakkindaUnit.h"
#include "ui/LadderMessage.h"
#include "ui/WarningUnit.h"
#include "ui/WellcomeUnit.h"
#include "ui/desktop_habits.h"
#include "ui/difference_list.h"
#include "ui/document_signals.h"
#include "ui/edit_menu.h"
#include "ui/grid_view.h"
#include "ui/ladder_grid.h"
#include "ui/ladder_render.h"
#include "ui/port_settings.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace ladder {
namespace {

// Uses the view's explicit length, so the text needs no terminating zero and may contain embedded
// zeros.
QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The chooser the window creates for itself when the constructor gets none. A cancelled dialog
// gives an empty name, which becomes nullopt.
class QtFileChooser final : public FileChooser {
  public:
    std::optional<std::string> openFileName(QWidget* parent, const QString& title) override {
        const QString name =
            QFileDialog::getOpenFileName(parent, title, fileDialogFolder(), QStringLiteral("ladder (*.ldr)"));
        rememberFileDialogFolder(name);
        return name.isEmpty() ? std::nullopt : std::optional(name.toStdString());
    }
    // A dialog object is used instead of the static helper so that setDefaultSuffix applies: a
    // typed name without an extension is saved with .ldr appended.
    std::optional<std::string> saveFileName(QWidget* parent, const QString& title) override {
        QFileDialog dialog(parent, title, fileDialogFolder(), QStringLiteral("LADDER (*.ldr)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("ldr"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        rememberFileDialogFolder(dialog.selectedFiles().front());
        return dialog.selectedFiles().front().toStdString();
    }
};

// A number entry's caption in a contact sub-menu.
QString contactNumberCaption(std::int32_t k, int n) {
    if (k == kind::Sys) {
        return q(systemFlagName(n));
    }
    if (k == kind::Key || k == kind::KeyFlt) {
        return QStringLiteral("F") + QString::number(n);
    }
    return QString::number(n);
}

// For state machine coils, numbers from Reset up to FirstInput are the machine controls, shown
// with prefix and name. Inputs are renumbered from 1: n = FirstInput shows "1" and n = FirstInput
// + 2 shows "3".
QString coilNumberCaption(std::int32_t k, int n) {
    if (k == kind::SmA || k == kind::SmB) {
        // The four controls show the machine and their names, the inputs their numbers alone.
        if (n >= sm_coil::Reset && n < sm_coil::FirstInput) {
            return q(elementKind(k).coilPrefix) + q(machineCoilName(n));
        }
        return QString::number(n - (sm_coil::FirstInput - 1));
    }
    return QString::number(n);
}

int coilModeCount(std::int32_t k) {
    return static_cast<int>(elementKind(k).coilModes.size());
}

// Translates an element kind's owning window into the main window's child form slot.
ChildForm childFormOf(OwningWindow w) {
    switch (w) {
    case OwningWindow::DiscreteInputs:
        return ChildForm::DiscreteInputs;
    case OwningWindow::DiscreteOutputs:
        return ChildForm::DiscreteOutputs;
    case OwningWindow::Auxiliaries:
        return ChildForm::Auxiliaries;
    case OwningWindow::Timers:
        return ChildForm::Timers;
    case OwningWindow::TimerTicks:
        return ChildForm::TimerTicks;
    case OwningWindow::Counters:
        return ChildForm::Counters;
    case OwningWindow::CounterComparators:
        return ChildForm::CounterComparators;
    case OwningWindow::FastInputCounters:
        return ChildForm::FastInputCounters;
    case OwningWindow::StateMachines:
        return ChildForm::StateMachines;
    case OwningWindow::Keys:
        return ChildForm::Keys;
    case OwningWindow::AnalogComparators:
        return ChildForm::AnalogComparators;
    case OwningWindow::PasswordFlags:
        return ChildForm::PasswordFlags;
    case OwningWindow::ConfigurationFlags:
        return ChildForm::ConfigurationFlags;
    case OwningWindow::Modbus:
        return ChildForm::Modbus;
    case OwningWindow::SystemSettings:
        return ChildForm::SystemSettings;
    case OwningWindow::WeeklyAlarms:
        return ChildForm::WeeklyAlarms;
    case OwningWindow::YearlyAlarms:
        return ChildForm::YearlyAlarms;
    case OwningWindow::RunTimeScreens:
        return ChildForm::RunTimeScreens;
    case OwningWindow::None:
        break;
    }
    return ChildForm::Conversion; // not reached: every kind with cells has its window
}

// Where a double click on a contact or coil of a kind leads, and what it asks for (a table window
// makes the element's row current, the state machine window the machine's page).
std::optional<std::pair<ChildForm, int>> routeOf(std::int32_t k, std::int32_t number, bool coil) {
    const ElementKind& e = elementKind(k);
    if (e.window == OwningWindow::None || !(coil ? e.isCoil() : e.isContact())) {
        return std::nullopt;
    }
    switch (e.windowRow) {
    case WindowRow::Element:
        return std::pair{childFormOf(e.window), number};
    case WindowRow::MachineA:
        return std::pair{childFormOf(e.window), 0};
    case WindowRow::MachineB:
        return std::pair{childFormOf(e.window), 1};
    case WindowRow::None:
        break;
    }
    return std::pair{childFormOf(e.window), -1};
}

// Moves among the buttons of a pop-up's panel with the arrow keys and presses one with Enter; keys
// it does not use (Escape, an arrow off the edge) go on to the menu, which closes or steps back.
class PanelKeys final : public QObject {
  public:
    // down / right: how far the index moves for one step down or right (column-major panels
    // step 1 down, row-major ones 1 right).
    PanelKeys(QWidget* panel, QList<QToolButton*> buttons, int down, int right)
        : QObject(panel), buttons_(std::move(buttons)), down_(down), right_(right) {
        // The filter is parented to the panel, so it is deleted with it. Strong focus lets each
        // button take the keyboard focus that the filter moves around.
        for (QToolButton* b : buttons_) {
            b->setFocusPolicy(Qt::StrongFocus);
            b->installEventFilter(this);
        }
        if (!buttons_.isEmpty()) {
            // The menu hands its focus to the panel when the entry holding it becomes current.
            panel->setFocusPolicy(Qt::StrongFocus);
            panel->setFocusProxy(buttons_.front());
        }
    }

  protected:
    // Only key presses on the watched buttons are handled. Return, Enter and Space click the
    // button. The arrows step by down_ or right_: in a panel with 8 numbers per column, Right from
    // index 2 goes to index 10. A step past either end returns false, so the menu gets the key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto index = buttons_.indexOf(static_cast<QToolButton*>(watched));
        if (index < 0) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        qsizetype next = -1;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            buttons_[index]->click();
            return true;
        case Qt::Key_Down:
            next = index + down_;
            break;
        case Qt::Key_Up:
            next = index - down_;
            break;
        case Qt::Key_Right:
            next = index + right_;
            break;
        case Qt::Key_Left:
            next = index - right_;
            break;
        default:
            return false;
        }
        if (next < 0 || next >= buttons_.size()) {
            return false;
        }
        buttons_[next]->setFocus(Qt::TabFocusReason);
        return true;
    }

  private:
    QList<QToolButton*> buttons_;
    qsizetype down_;
    qsizetype right_;
};

// Codes 0..11 fall in link group 0, so the icon shows the editing colours; code 0 shows the dotted
// placeholder cross.
QIcon linkIcon(int code) {
    QPixmap pm(30, 60);
    pm.fill(Qt::white);
    QPainter p(&pm);
    drawPicture(p, QRectF(0, 0, 30, 60), {PictureSet::Link, code});
    return QIcon(pm);
}

} // namespace

// Without a chooser the window owns a Qt dialog one. Without UserDialogs, the message form serves
// as ui_. The document's hooks point at this window before FormCreate, so callbacks raised during
// construction already reach it.
TMainForm::TMainForm(ProjectDocument& doc, UserDialogs* ui, FileChooser* files, QWidget* parent)
    : QMainWindow(parent), doc_(doc), editor_(doc), signals_(std::make_unique<DocumentSignals>(doc)),
      random_(makeSystemRandomSource()) {
    setObjectName(QStringLiteral("MainForm"));
    if (files == nullptr) {
        ownFiles_ = std::make_unique<QtFileChooser>();
        files = ownFiles_.get();
    }
    files_ = files;
    messageForm_ = new TLadderInformationForm([this] { return doc_.language(); }, this);
    ui_ = ui != nullptr ? ui : messageForm_;
    doc_.setHooks(this);
    FormCreate();
}

// The document and the signal object are unhooked first, so no callback reaches a window that is
// being torn down. Removing the filter keeps focus changes during destruction from reaching
// eventFilter and storing a comment.
TMainForm::~TMainForm() {
    doc_.setHooks(nullptr);
    signals_->disconnect(this);
    CommentMaskEdit->removeEventFilter(this);
    // The grid uses the editor, a member that goes before the window's children do.
    delete takeCentralWidget();
}

void TMainForm::FormCreate() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainPanel"));
    setCentralWidget(central);

    WarningPanel = new WarningPanelLabel(central);
    WarningPanel->hide();
    connect(WarningPanel, &WarningPanelLabel::clicked, this, &TMainForm::WarningPanelClick);
    // Each tick shows the next word of the warning message; the timer runs only while the panel is
    // shown.
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);

    EditorButton = new QPushButton(central);
    EditorButton->setObjectName(QStringLiteral("EditorButton"));
    EditorButton->setFixedSize(65, 25);
    EditorButton->setEnabled(false);
    connect(EditorButton, &QPushButton::clicked, this, &TMainForm::EditorButtonClick);
    SimulationButton = new QPushButton(central);
    SimulationButton->setObjectName(QStringLiteral("SimulationButton"));
    SimulationButton->setFixedSize(65, 25);
    connect(SimulationButton, &QPushButton::clicked, this, &TMainForm::SimulationButtonClick);

    // 200 steps that advanceTransferProgress wraps back to 0, so the bar cycles instead of
    // measuring progress.
    CommProgressBar = new QProgressBar(central);
    CommProgressBar->setObjectName(QStringLiteral("CommProgressBar"));
    CommProgressBar->setRange(0, 200);
    CommProgressBar->setTextVisible(false);
    CommProgressBar->setFixedSize(200, 16);
    CommProgressBar->hide();
    DownloadLabel = new QLabel(central);
    DownloadLabel->setObjectName(QStringLiteral("DownloadLabel"));
    DownloadLabel->hide();

    LadderDrawGrid = new LadderGrid(editor_, central);
    connect(LadderDrawGrid, &LadderGrid::contextMenuAt, this, &TMainForm::LadderDrawGridContextPopup);
    connect(LadderDrawGrid, &LadderGrid::cellDoubleClicked, this, &TMainForm::LadderDrawGridDblClick);
    connect(LadderDrawGrid, &LadderGrid::deleteSelection, this,
            [this](GridRect r) { editor_.clearRectangle(r); });
    connect(LadderDrawGrid, &LadderGrid::findNextContactRequested, this, [this] {
        // After Find Text, F3 goes to the text's next place.
        if (crossReference_ != nullptr && crossReference_->findNextText()) {
            return;
        }
        // Kind 0 means no contact search has been chosen yet. After the editor moves the current
        // cell, the grid is told so that selection and scrolling follow.
        if (editor_.ContactSearch.kind != 0) {
            editor_.FindNextContact(editor_.ContactSearch, *ui_);
            LadderDrawGrid->setCurrentCell(editor_.current());
        }
    });
    connect(LadderDrawGrid, &LadderGrid::findNextCoilRequested, this, [this] {
        if (editor_.CoilSearch.kind != 0) {
            editor_.FindNextCoil(editor_.CoilSearch, *ui_);
            LadderDrawGrid->setCurrentCell(editor_.current());
        }
    });

    // The box is a child of the viewport so that cellRect's viewport coordinates place it
    // directly. 38 characters is the longest comment it accepts.
    CommentMaskEdit = new QLineEdit(LadderDrawGrid->viewport());
    CommentMaskEdit->setObjectName(QStringLiteral("CommentMaskEdit"));
    CommentMaskEdit->setMaxLength(38);
    CommentMaskEdit->setFont(ladderFont());
    CommentMaskEdit->hide();
    CommentMaskEdit->installEventFilter(this);
    // The box belongs to one cell: scrolling the grid ends the edit.
    for (QScrollBar* bar : {LadderDrawGrid->verticalScrollBar(), LadderDrawGrid->horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (CommentMaskEdit->isVisible()) {
                // The grid takes the focus before the box is closed, as storeOpenComment does, so
                // the text is stored only once.
                LadderDrawGrid->setFocus();
                CommentMaskEditExit();
            }
        });
    }

    // The warning panel at (16, 2), "Editor" at (226, 2), "Simulation" at (300, 2). The panel keeps
    // its place while hidden, so the buttons never move under the mouse when warnings come and go.
    QSizePolicy panelPolicy = WarningPanel->sizePolicy();
    // Margins 10 (outer) plus 6 (inner) put the panel at x = 16. The spacing then pads to 226
    // whatever the panel's width. After the 65-pixel Editor button, 9 more pixels reach 300. A
    // caption wider than 65 pixels widens the button and moves everything right of it.
    panelPolicy.setRetainSizeWhenHidden(true);
    WarningPanel->setSizePolicy(panelPolicy);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->setContentsMargins(6, 2, 10, 0);
    top->addWidget(WarningPanel);
    top->addSpacing(226 - 16 - WarningPanel->width());
    top->addWidget(EditorButton);
    top->addSpacing(300 - 226 - 65);
    top->addWidget(SimulationButton);
    runControls_ = new QHBoxLayout;
    runControls_->setContentsMargins(9, 0, 0, 0);
    runControls_->setSpacing(6);
    top->addLayout(runControls_);
    top->addSpacing(20);
    top->addWidget(CommProgressBar);
    top->addSpacing(6);
    top->addWidget(DownloadLabel);
    top->addStretch();
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(10, 0, 10, 4);
    layout->setSpacing(1);
    layout->addLayout(top);
    layout->addWidget(LadderDrawGrid, 1);

    // Cross reference, replace and text search (their entries close the Edit menu).
    crossReference_ =
        new CrossReferenceActions({doc_, *ui_, this, [this](QWidget* w) { ActivateAChildForm(w); },
                                   [this](const Place& p) { goToPlace(p); },
                                   [this]() -> std::optional<Element> {
                                       const GridCell c = editor_.current();
                                       if (grid::isContactColumn(c.column)) {
                                           const ContactCell& cell = contactCell(
                                               doc_.project(), grid::contactColumnOf(c.column), c.row);
                                           return contactElement(cell.Kind, cell.Number);
                                       }
                                       if (c.column == grid::CoilColumn) {
                                           const CoilCell& cell = coilCell(doc_.project(), c.row);
                                           return coilElement(cell.Kind, cell.Number);
                                       }
                                       return std::nullopt;
                                   },
                                   [this](QMenu* m, const char* name, const char* en, const char* tr) {
                                       return addItem(m, name, en, tr);
                                   }},
                                  this);
    connect(crossReference_->form(), &TChildForm::closed, this, &TMainForm::RetrieveMainFormState);

    buildMenus();
    buildPopups();

    connect(signals_.get(), &DocumentSignals::changed, this, [this](ChangeKind kind, BlockSet blocks) {
        // A replaced project or a language change re-captions everything. Any change except a
        // plain edit may change the file name, so the title is rebuilt. Ticks and the grid are
        // refreshed on every change.
        if (kind == ChangeKind::Replaced || blocks.contains(block::LanguageSelection)) {
            UpdateLanguage();
        }
        if (kind != ChangeKind::Edited) {
            UpdateMainFormCaption();
        }
        updateTicks();
        repaintGrid();
    });

    UpdateLanguage();
    updateChildFormEntries();
    updateDataTransferEntries();
    aboutForm_ = new TAboutForm(this);
    hakkindaForm_ = new THakkindaForm(this);
    connect(static_cast<TChildForm*>(aboutForm_), &TChildForm::closed, this,
            &TMainForm::RetrieveMainFormState);
    connect(static_cast<TChildForm*>(hakkindaForm_), &TChildForm::closed, this,
            &TMainForm::RetrieveMainFormState);
    WarningForm = new TWarningForm([this] { return doc_.language(); }, this);
    connect(WarningForm, &TChildForm::closed, this, &TMainForm::RetrieveMainFormState);
    connect(WarningForm, &TWarningForm::warningActivated, this, [this](int index) {
        // Without a WarningPlace hook no place is known. During simulation only places in the grid
        // are followed, because windows and designers stay shut. The warning window closes before
        // the jump so the main window is active again.
        const Place place = hooks_.WarningPlace ? hooks_.WarningPlace(index) : Place{};
        if (place.kind == Place::Kind::None || (sim_.running && place.kind != Place::Kind::Cell)) {
            return;
        }
        WarningForm->close();
        goToPlace(place);
    });
    // Zoom, the status line and the cells' tooltips.
    installGridView(*this);
    resize(1280, 800);
    LadderDrawGrid->setFocus();
}

// --- Menus ---

void TMainForm::setCaption(QObject* item, const BiText& text) {
    captions_[item] = text;
}

QAction* TMainForm::addItem(QMenu* menu, const char* name, const char* en, const char* tr,
                            const QKeySequence& key) {
    // The window-wide shortcut context makes shortcuts fire while the focus is in the grid, the
    // comment box or any child of the window.
    auto* a = new QAction(this);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    // Connected before the command's own handler: a shortcut fires without the comment box losing
    // the focus, and the command must see the comment being typed.
    connect(a, &QAction::triggered, this, &TMainForm::storeOpenComment);
    menu->addAction(a);
    setCaption(a, {en, tr});
    return a;
}

// The menu action carries the bare name, so action(name) finds top menus for enabling and
// disabling. Top-level menus are also kept in topMenus_ for ActivateAChildForm.
QMenu* TMainForm::addMenu(QMenu* parent, const char* name, const char* en, const char* tr) {
    QMenu* m = parent != nullptr ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
    m->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
    m->menuAction()->setObjectName(QLatin1String(name));
    setCaption(m->menuAction(), {en, tr});
    if (parent == nullptr) {
        topMenus_.push_back(m);
    }
    return m;
}

// A recursive search among the window's descendants. It returns null when no object has the name,
// and several callers dereference the result directly.
QAction* TMainForm::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

namespace {
// Entries of which at most one is ticked show radio ticks.
void radioGroup(QObject* owner, const QList<QAction*>& entries) {
    // ExclusiveOptional keeps at most one entry ticked but allows none, so a stored setting that
    // matches no entry leaves the whole group unticked.
    auto* group = new QActionGroup(owner);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : entries) {
        group->addAction(a);
    }
}
} // namespace

void TMainForm::buildMenus() {
    QMenu* file = addMenu(nullptr, "FileMenuItem", "&File", "&Dosya");
    connect(addItem(file, "FileNewItem", "&New", "&Yeni Çalışma"), &QAction::triggered, this,
            &TMainForm::FileNewItemClick);
    connect(addItem(file, "FileOpenItem", "&Open", "&Aç", QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &TMainForm::FileOpenItemClick);
    connect(addItem(file, "FileSaveItem", "&Save", "&Sakla", QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &TMainForm::FileSaveItemClick);
    connect(addItem(file, "FileSaveAsItem", "Save &As", "Yeni &İsimle Sakla",
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, this, &TMainForm::FileSaveAsItemClick);
    // The print entry only gets its slot here. Its click is connected by the loop over children_
    // at the end, and it stays disabled until a window is registered.
    children_[static_cast<std::size_t>(ChildForm::Printing)].menuItem =
        addItem(file, "PrintItem", "&Print", "&Yazdır");
    file->addSeparator();
    connect(addItem(file, "FindContactItem", "Search Contac&t   (F3 for next)",
                    "Konta&k Ara   (Sonraki için F3)"),
            &QAction::triggered, this, &TMainForm::FindContactItemClick);
    connect(addItem(file, "FindCoilItem", "Sea&rch Coil   (F4 for next)", "Çıkı&ş Ara   (Sonraki için F4)"),
            &QAction::triggered, this, &TMainForm::FindCoilItemClick);
    file->addSeparator();
    connect(addItem(file, "SaveAsV22Item", "&Save As Ver. 2.2", "&Ver. 2.2 Olarak Sakla"),
            &QAction::triggered, this, &TMainForm::SaveAsV22ItemClick);
    connect(addItem(file, "CompareWithFileItem", "Compare With &File...", "&Dosyayla Karşılaştır..."),
            &QAction::triggered, this, &TMainForm::CompareWithFileItemClick);
    file->addSeparator();
    // Exit only asks the window to close; closeEvent then asks about unsaved work.
    connect(addItem(file, "FileExitItem", "&Exit", "&Çıkış", QKeySequence(Qt::CTRL | Qt::Key_X)),
            &QAction::triggered, this, &TMainForm::FileExitItemClick);

    editMenu_ = new EditMenu(*this, addMenu(nullptr, "EditMenuItem", "&Edit", "Dü&zen"));
    editMenu_->menu()->addSeparator();
    crossReference_->addCrossReferenceActions(editMenu_->menu());

    QMenu* settings = addMenu(nullptr, "ParametersMenuItem", "&Settings", "&Ayarlar");
    // One Settings entry per secondary window: object name, both captions, shortcut, the child
    // form slot it opens, and whether a separator precedes it.
    struct WindowItem {
        const char* name;
        const char* en;
        const char* tr;
        QKeySequence key;
        ChildForm form;
        bool separatorBefore;
    };
    const WindowItem windows[] = {
        {"DiscreteInputsMenuItem", "&Discrete Inputs", "&Sayısal Girişler", Qt::CTRL | Qt::Key_I,
         ChildForm::DiscreteInputs, false},
        {"DiscreteOutputsMenuItem", "Discrete &Outputs", "Sayısal &Çıkışlar", Qt::CTRL | Qt::Key_Q,
         ChildForm::DiscreteOutputs, false},
        {"AuxillariesMenuItem", "&Auxiliary Relays", "&Yardımcı Röleler", Qt::CTRL | Qt::Key_A,
         ChildForm::Auxiliaries, false},
        {"TimersMenuItem", "&Timers", "&Zaman Röleleri", Qt::CTRL | Qt::Key_T, ChildForm::Timers, false},
        {"TimerTicksMenuItem", "&Timer Ticks", "&Zaman Tikleri", Qt::CTRL | Qt::Key_Z, ChildForm::TimerTicks,
         false},
        {"CountersMenuItem", "&Counters", "S&ayıcılar", Qt::CTRL | Qt::Key_C, ChildForm::Counters, false},
        {"CounterComparatorsMenuItem", "C&ounter Comparators", "Sayıcı &Karşılaştırıcıları",
         Qt::CTRL | Qt::Key_P, ChildForm::CounterComparators, false},
        {"FastInputScalerMenuItem", "&Fast Input Counters", "&Hızlı Sayıcılar", Qt::CTRL | Qt::Key_F,
         ChildForm::FastInputCounters, false},
        {"StateMachineMenuItem", "&State Machines A/B", "&Durum Makineleri A/B", Qt::CTRL | Qt::Key_M,
         ChildForm::StateMachines, false},
        {"KeysMenuItem", "&Front Panel F Keys", "&Ön Panel F Tuşları", Qt::CTRL | Qt::Key_K, ChildForm::Keys,
         false},
        {"_0_10V_AnalogInputsMenuItem", "&0-10V Analog Inputs", "&0-10V Analog Girişler",
         Qt::CTRL | Qt::Key_N, ChildForm::AnalogInputs, false},
        {"AnalogComparatorsMenuItem", "&Analog Comparators", "&Analog Karşılaştırıcılar",
         Qt::CTRL | Qt::Key_L, ChildForm::AnalogComparators, false},
        {"PswdMenuItem", "&Special Password Flags", "&Özel Şifre Kontakları", Qt::CTRL | Qt::Key_W,
         ChildForm::PasswordFlags, false},
        {"CfgFlgMenuItem", "&Configuration Flags", "&Konfigürasyon Kontakları", Qt::CTRL | Qt::Key_G,
         ChildForm::ConfigurationFlags, false},
        {"NetInsMenuItem", "&MODBUS Settings", "&MODBUS Ayarları", Qt::CTRL | Qt::Key_B, ChildForm::Modbus,
         false},
        {"SystemFlagsMenuItem", "&System Settings", "&Sistem Ayarları", Qt::CTRL | Qt::Key_Y,
         ChildForm::SystemSettings, false},
        {"YearlyAlarmsMenuItem", "&Yearly Alarms", "&Yıllık Alarmlar", Qt::CTRL | Qt::Key_V,
         ChildForm::YearlyAlarms, true},
        {"WeeklyAlarmsMenuItem", "&Weekly Alarms", "&Haftalık Alarmlar", Qt::CTRL | Qt::Key_H,
         ChildForm::WeeklyAlarms, false},
        {"RunTimeScreenMenuItem", "&Run Time Screens", "&Güncel Ekranlar", Qt::CTRL | Qt::Key_R,
         ChildForm::RunTimeScreens, true},
        {"KT7MenuDesignerMenuItem", "Menu Designer", "Menü Tasarımı", Qt::CTRL | Qt::Key_D,
         ChildForm::MenuDesigner, true},
    };
    for (const WindowItem& w : windows) {
        if (w.separatorBefore) {
            settings->addSeparator();
        }
        QAction* a = addItem(settings, w.name, w.en, w.tr, w.key);
        children_[static_cast<std::size_t>(w.form)].menuItem = a;
    }
    // Created so that these object names exist, but hidden.
    addItem(settings, "DateTimeSettingsMenuItem", "&Date/Time Settings", "&Tarih/Zaman Ayarları")
        ->setVisible(false);
    addItem(settings, "LCDMenuDesignerMenuItem", "&LCD Menu Designer", "&LCD Menü Ayarları")
        ->setVisible(false);

    QMenu* diagram = addMenu(nullptr, "DiagramMenuItem", "&Diagram", "&Diagram");
    QAction* ladderMode = addItem(diagram, "LadderModeMenuItem", "&Ladder Symbols", "\"&Ladder\" Sembolleri",
                                  QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L));
    QAction* electricalMode = addItem(diagram, "ElectricalModeMenuItem", "&Electrical Symbols",
                                      "&Elektriksel Semboller", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    ladderMode->setCheckable(true);
    electricalMode->setCheckable(true);
    radioGroup(this, {ladderMode, electricalMode});
    connect(ladderMode, &QAction::triggered, this, &TMainForm::LadderModeMenuItemClick);
    connect(electricalMode, &QAction::triggered, this, &TMainForm::ElectricalModeMenuItemClick);

    QMenu* view = addMenu(nullptr, "ViewMenuItem", "&View", "&Göster");
    // Disabled while editing; SimulationButtonClick enables it and EditorButtonClick disables it
    // again.
    view->menuAction()->setEnabled(false);

    QMenu* language = addMenu(nullptr, "LanguageMenu", "Dil/&Language", "Dil/&Language");
    QAction* turkish = addItem(language, "TurkishMenuItem", "&Türkçe", "&Türkçe",
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
    QAction* english = addItem(language, "EnglishMenuItem", "&English", "&English",
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    turkish->setCheckable(true);
    english->setCheckable(true);
    radioGroup(this, {turkish, english});
    connect(turkish, &QAction::triggered, this, &TMainForm::TurkishMenuItemClick);
    connect(english, &QAction::triggered, this, &TMainForm::EnglishMenuItemClick);

    QMenu* transfer = addMenu(nullptr, "DataTransferMenuItem", "Data &Transfer", "&Veri Aktarımı");
    QMenu* port = addMenu(transfer, "PortMenuItem", "&Select Communication Port", "&Haberleşme Port'u Seç");
    const std::pair<const char*, int> ports[] = {{"COM1MenuItem", 1},   {"COM2MenuItem", 2},
                                                 {"COM3MenuItem", 3},   {"COM4MenuItem", 4},
                                                 {"COM20MenuItem", 20}, {"COM21MenuItem", 21}};
    for (const auto& [name, number] : ports) {
        // Single-digit ports get the digit as their mnemonic (COM&1); two-digit ports get none.
        const std::string caption =
            number < 10 ? "COM&" + std::to_string(number) : "COM" + std::to_string(number);
        QAction* a = addItem(port, name, caption.c_str(), caption.c_str());
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, n = number] { selectComPort(n); });
    }
    // At this point the port menu holds only the six COM entries; the separator and Assign Ports
    // come after, outside the group.
    radioGroup(this, port->actions());
    port->addSeparator();
    connect(addItem(port, "AssignPortsMenuItem", "Assign Ports...", "Port Ata..."), &QAction::triggered, this,
            &TMainForm::AssignPortsMenuItemClick);
    // Port captions show the device path, which can change through Assign Ports or the system, so
    // they are rebuilt each time the menu opens.
    connect(port, &QMenu::aboutToShow, this, &TMainForm::updatePortCaptions);
    QMenu* speed =
        addMenu(transfer, "CommSpeedMenuItem", "&Select Communication Speed", "&Haberleşme Hızını Seç");
    QAction* fast = addItem(speed, "CommFastMenuItem", "&Fast", "&Hızlı");
    QAction* normal = addItem(speed, "CommNormalMenuItem", "&Normal", "&Normal");
    fast->setCheckable(true);
    normal->setCheckable(true);
    radioGroup(this, {fast, normal});
    connect(fast, &QAction::triggered, this, [this] { selectCommSpeed(1); });
    connect(normal, &QAction::triggered, this, [this] { selectCommSpeed(2); });
    connect(addItem(transfer, "DownloadMenuItem",
                    "&Download New Program (Overwrites Previously Downloaded Program)",
                    "&Cihaza Yeni Program Aktar (Önceden Yüklenmiş Program Silinir)"),
            &QAction::triggered, this, &TMainForm::DownloadMenuItemClick);
    connect(addItem(transfer, "EraseSoftwareMenuItem", "&Erase Device (Previously Downloaded) Program",
                    "&Cihazdaki (Önceden Yüklenmiş) Programı &Sil"),
            &QAction::triggered, this, &TMainForm::EraseSoftwareMenuItemClick);
    connect(addItem(transfer, "ReadFromDeviceMenuItem", "Read From Device...", "Cihazdan Oku..."),
            &QAction::triggered, this, [this] {
                // Reading from the device replaces the project, so it asks about unsaved work
                // first.
                if (hooks_.readFromDevice && confirmOpen())
                    hooks_.readFromDevice();
            });
    connect(addItem(transfer, "CompareWithDeviceMenuItem", "Compare With Device", "Cihazla Karşılaştır"),
            &QAction::triggered, this, [this] {
                if (hooks_.compareWithDevice)
                    hooks_.compareWithDevice();
            });
    connect(addItem(transfer, "CheckDeviceMenuItem", "&Check Device Type / Version",
                    "&Cihaz Tip / Sürüm Kontrolu"),
            &QAction::triggered, this, [this] {
                if (hooks_.CheckDevice)
                    hooks_.CheckDevice();
            });
    connect(addItem(transfer, "ResetDeviceMenuItem", "&Reset (Reboot) Device", "&Cihazı 'Reset'le"),
            &QAction::triggered, this, [this] {
                if (hooks_.ResetDevice)
                    hooks_.ResetDevice();
            });
    children_[static_cast<std::size_t>(ChildForm::Calibration)].menuItem =
        addItem(transfer, "CalibrationMenuItem", "&Calibration (Only for Maintenance / Requires Password)",
                "&Kalibrasyon (Üretim-Servis Amaçlı / Şifreli Giriş)");

    QMenu* misc = addMenu(nullptr, "MiscellaneousMenuItem", "&Miscellaneous", "Diğe&r");
    connect(addItem(misc, "AboutMenuItem", "&About...", "&Hakkında..."), &QAction::triggered, this,
            &TMainForm::AboutMenuItemClick);
    children_[static_cast<std::size_t>(ChildForm::Conversion)].menuItem =
        addItem(misc, "_4_20mA_ConversionMenuItem", "4..20mA -> 0..10V Conversion Calculator",
                "4..20mA -> 0..10V Çevrim Hesaplayıcısı");

    // The user's guide; installUserGuide gives the entry its window.
    QMenu* help = addMenu(nullptr, "HelpMenuItem", "&Help", "&Yardım");
    addItem(help, "UserGuideItem", "&User's Guide", "&Kullanım Kılavuzu", QKeySequence(Qt::Key_F1));

    // Every registered child form entry opens its window with the default request. Entries stay
    // disabled by updateChildFormEntries until a window is registered.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (QAction* a = children_[i].menuItem) {
            connect(a, &QAction::triggered, this, [this, i] { openChildForm(static_cast<ChildForm>(i)); });
        }
    }
    // Ticks follow the project, which may change elsewhere, so these menus refresh them just
    // before showing.
    for (QMenu* m : {port, speed, language, diagram}) {
        connect(m, &QMenu::aboutToShow, this, &TMainForm::updateTicks);
    }
}

// A menu cannot break its entries into columns, so the numbers of a sub-menu are a panel of
// buttons, perColumn to a column; each button stands for its entry's action.
void TMainForm::addNumberColumns(QMenu* sub, const QList<QAction*>& numbers, int perColumn) {
    auto* panel = new QWidget(sub);
    panel->setObjectName(sub->objectName() + QStringLiteral("Numbers"));
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    QList<QToolButton*> buttons;
    for (int i = 0; i < numbers.size(); ++i) {
        auto* button = new QToolButton(panel);
        buttons << button;
        button->setDefaultAction(numbers[i]);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMinimumWidth(numbers[i]->text().size() > 3 ? 64 : 36);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(button, i % perColumn, i / perColumn);
        // A chosen number closes the whole pop-up, as a menu entry would.
        connect(numbers[i], &QAction::triggered, this, [this] {
            ContactPopupMenu->hide();
            CoilPopupMenu->hide();
        });
    }
    // Down moves one index, right moves a whole column, matching the column-major layout above.
    new PanelKeys(panel, buttons, 1, perColumn);
    auto* holder = new QWidgetAction(sub);
    holder->setDefaultWidget(panel);
    sub->addAction(holder);
    // A sub-menu opened from the keyboard makes the panel current without giving it the focus;
    // the arrows must reach its numbers at once.
    connect(sub, &QMenu::hovered, panel, [panel, holder](QAction* a) {
        if (a == holder && !panel->isAncestorOf(QApplication::focusWidget())) {
            panel->setFocus(Qt::TabFocusReason);
        }
    });
}

// The object names given here (ContactKind%1Menu, Contact%1_%2, CoilKind%1Menu, Coil%1_%2,
// CoilType%1_%2, Link%1) are how the prepare functions find and tick entries later, so they must
// stay in step.
void TMainForm::buildPopups() {
    ContactPopupMenu = new QMenu(this);
    ContactPopupMenu->setObjectName(QStringLiteral("ContactPopupMenu"));
    for (std::int32_t k : contactMenuKinds()) {
        QMenu* sub = ContactPopupMenu->addMenu(QString());
        sub->setObjectName(QStringLiteral("ContactKind%1Menu").arg(k));
        sub->menuAction()->setObjectName(QStringLiteral("ContactKind%1").arg(k));
        sub->menuAction()->setCheckable(true);
        sub->menuAction()->setProperty("kind", k);
        setCaption(sub->menuAction(), kindMenuName(k, false));
        QList<QAction*> numbers;
        // Numbers run from 1 to contactNumberMax(k); a kind whose maximum is below 1 gets an empty
        // number panel.
        for (int n = 1; n <= contactNumberMax(k); ++n) {
            auto* a = new QAction(contactNumberCaption(k, n), sub);
            a->setObjectName(QStringLiteral("Contact%1_%2").arg(k).arg(n));
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, k, n] { onContactNumber(k, n); });
            numbers << a;
        }
        addNumberColumns(sub, numbers, elementKind(k).contactMenuRows);
    }
    ContactPopupMenu->addSeparator();
    // Pop-up entries are captioned like menu entries but do not go through addItem, so they store
    // no open comment.
    const auto popupItem = [this](QMenu* menu, const char* name, const BiText& caption,
                                  const std::function<void()>& handler) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        setCaption(a, caption);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    popupItem(ContactPopupMenu, "InverterItem", kindMenuName(kind::Inverter, false), [this] {
        editor_.InvertContactClick();
    })->setCheckable(true);
    popupItem(ContactPopupMenu, "LinkItem", kindMenuName(kind::Wire, false), [this] {
        editor_.LinkContactClick();
    })->setCheckable(true);
    ContactPopupMenu->addSeparator();
    popupItem(ContactPopupMenu, "NormallyOpenItem", {"Normally Open", "Normalde Açık"}, [this] {
        editor_.NormallyOpenClick();
    })->setCheckable(true);
    popupItem(ContactPopupMenu, "NormallyClosedItem", {"Normally Closed", "Normalde Kapalı"}, [this] {
        editor_.NormallyClosedClick();
    })->setCheckable(true);
    popupItem(ContactPopupMenu, "RisingEdgeItem", {"Rising Edge", "Yükselen Kenar"}, [this] {
        editor_.RisingEdgeClick();
    })->setCheckable(true);
    popupItem(ContactPopupMenu, "FallingEdgeItem", {"Falling Edge", "Düşen Kenar"}, [this] {
        editor_.FallingEdgeClick();
    })->setCheckable(true);
    // Only the four contact modes form a radio group; inverter and link are separate checkable
    // entries.
    radioGroup(ContactPopupMenu, {ContactPopupMenu->findChild<QAction*>(QStringLiteral("NormallyOpenItem")),
                                  ContactPopupMenu->findChild<QAction*>(QStringLiteral("NormallyClosedItem")),
                                  ContactPopupMenu->findChild<QAction*>(QStringLiteral("RisingEdgeItem")),
                                  ContactPopupMenu->findChild<QAction*>(QStringLiteral("FallingEdgeItem"))});
    ContactPopupMenu->addSeparator();
    popupItem(ContactPopupMenu, "DeleteContactItem", {"Delete Contact", "Kontak Sil"},
              [this] { editor_.deleteCurrentContact(); });
    popupItem(ContactPopupMenu, "ContactCrossReferenceItem", {"Cross Reference...", "Çapraz Referans..."},
              [this] { crossReference_->showCrossReferenceOfCurrentCell(); });
    ContactPopupMenu->addSeparator();
    popupItem(ContactPopupMenu, "InsertLineItem", {"Insert Line", "Satır Ekle"},
              [this] { editor_.InsertLineClick(*ui_); });
    popupItem(ContactPopupMenu, "DeleteLineItem", {"Delete Line", "Satır Sil"},
              [this] { editor_.DeleteLineClick(*ui_); });

    CoilPopupMenu = new QMenu(this);
    CoilPopupMenu->setObjectName(QStringLiteral("CoilPopupMenu"));
    for (const std::int32_t k : coilMenuKinds()) {
        // The kind's own description decides where separators divide the coil menu.
        if (elementKind(k).coilMenuSeparator) {
            CoilPopupMenu->addSeparator();
        }
        QMenu* sub = CoilPopupMenu->addMenu(QString());
        sub->setObjectName(QStringLiteral("CoilKind%1Menu").arg(k));
        sub->menuAction()->setObjectName(QStringLiteral("CoilKind%1").arg(k));
        sub->menuAction()->setCheckable(true);
        setCaption(sub->menuAction(), kindMenuName(k, true));
        QList<QAction*> numbers;
        for (int n = 1; n <= coilNumberMax(k); ++n) {
            auto* a = new QAction(coilNumberCaption(k, n), sub);
            a->setObjectName(QStringLiteral("Coil%1_%2").arg(k).arg(n));
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, k, n] { onCoilNumber(k, n); });
            numbers << a;
        }
        addNumberColumns(sub, numbers, elementKind(k).coilMenuRows);
        // Coil types follow the numbers in the same sub-menu. Their names end in the mode index,
        // which prepareCoilPopup reads back with section('_', 1).
        if (coilModeCount(k) > 0) {
            sub->addSeparator();
            QList<QAction*> types;
            for (int m = 0; m < coilModeCount(k); ++m) {
                QAction* a = sub->addAction(QString());
                a->setObjectName(QStringLiteral("CoilType%1_%2").arg(k).arg(m));
                a->setCheckable(true);
                setCaption(a, coilModeName(k, m));
                connect(a, &QAction::triggered, this, [this, k, m] { editor_.SetCoilType(k, m); });
                types << a;
            }
            radioGroup(sub, types);
        }
    }
    CoilPopupMenu->addSeparator();
    popupItem(CoilPopupMenu, "DeleteCoilItem", {"Delete Coil", "Çıkış Sil"},
              [this] { editor_.deleteCurrentCoil(); });
    popupItem(CoilPopupMenu, "CoilCrossReferenceItem", {"Cross Reference...", "Çapraz Referans..."},
              [this] { crossReference_->showCrossReferenceOfCurrentCell(); });

    // The twelve shapes as pictures at their grid size, in two rows of six.
    LinkPopupMenu = new QMenu(this);
    LinkPopupMenu->setObjectName(QStringLiteral("LinkPopupMenu"));
    auto* panel = new QWidget(LinkPopupMenu);
    panel->setObjectName(QStringLiteral("LinkPopupMenuShapes"));
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    QList<QAction*> shapes;
    QList<QToolButton*> shapeButtons;
    for (int code = 0; code < 12; ++code) {
        auto* a = new QAction(linkIcon(code), QString::number(code + 1), LinkPopupMenu);
        a->setObjectName(QStringLiteral("Link%1").arg(code + 1));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, code] {
            // As with the number panels, the button does not close the menu, so the handler hides
            // it after applying the shape.
            editor_.SetLink(code);
            LinkPopupMenu->hide();
        });
        auto* button = new QToolButton(panel);
        button->setDefaultAction(a);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(grid::LinkWidth, grid::RowHeight));
        layout->addWidget(button, code / 6, code % 6);
        shapes << a;
        shapeButtons << button;
    }
    // One row is six buttons, so Down moves six indices and Right moves one.
    new PanelKeys(panel, shapeButtons, 6, 1);
    radioGroup(LinkPopupMenu, shapes);
    auto* holder = new QWidgetAction(LinkPopupMenu);
    holder->setDefaultWidget(panel);
    LinkPopupMenu->addAction(holder);
}

// Applies every stored caption in the project's language, then re-captions the buttons, the
// warning word, the port entries and the title, and refreshes ticks and the grid. languageUpdated
// then lets other windows follow.
void TMainForm::UpdateLanguage() {
    const Language lang = doc_.language();
    for (const auto& [item, text] : captions_) {
        const QString caption = QString::fromStdString(text.in(lang));
        if (auto* a = qobject_cast<QAction*>(item)) {
            a->setText(caption);
        }
    }
    const bool en = lang == Language::English;
    EditorButton->setText(en ? QStringLiteral("Editor") : QStringLiteral("Editör"));
    SimulationButton->setText(en ? QStringLiteral("Simulation") : QStringLiteral("Simülasyon"));
    // 65 pixels hold the captions in the program's own font; a larger desktop font must not cut them.
    for (QPushButton* b : {EditorButton, SimulationButton}) {
        // A 70-pixel caption gives 86 pixels, which beats the 65-pixel minimum; the 16 pixels
        // leave room for the button frame.
        const int textWidth = b->fontMetrics().horizontalAdvance(b->text()) + 16;
        b->setFixedSize(std::max(65, textWidth), 25);
    }
    DisplayWarningMessage();
    updatePortCaptions();
    UpdateMainFormCaption();
    updateTicks();
    repaintGrid();
    emit languageUpdated();
}

void TMainForm::updatePortCaptions() {
    // Each entry shows the path it opens on this computer.
    for (int com : kComPorts) {
        if (QAction* a = action(QStringLiteral("COM%1MenuItem").arg(com))) {
            const QString base =
                com < 10 ? QStringLiteral("COM&%1").arg(com) : QStringLiteral("COM%1").arg(com);
            // Text after a tab is drawn in the menu's shortcut column, so the path lines up at the
            // right of each COM entry.
            a->setText(base + QLatin1Char('\t') + portPathFor(com));
        }
    }
}

// The dialog is modal; the entries are re-captioned after it closes in case an assignment changed.
void TMainForm::AssignPortsMenuItemClick() {
    TPortAssignForm form(doc_.language() == Language::English, this);
    form.exec();
    updatePortCaptions();
}

void TMainForm::UpdateMainFormCaption() {
    QString caption = q(activeBrandProfile().trademark) + QLatin1Char(' ') + q(kProgramTitle) +
                      QLatin1Char(' ') + q(kProgramVersion) + QLatin1Char(' ') + q(kProgramRevision);
    const QString name = QString::fromStdString(doc_.fileName());
    if (!name.isEmpty()) {
        // The file part follows the last slash or backslash. A name with neither gives cut = -1,
        // so mid(0) keeps the whole name.
        const qsizetype cut =
            std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
        caption += QStringLiteral(" - ") + name.mid(cut + 1);
    }
    setWindowTitle(caption);
}

// The same encodings the setting handlers below write: language 1 Turkish and 0 English, symbol
// mode 0 ladder and 1 electrical, speed 1 fast and 2 normal.
void TMainForm::updateTicks() {
    const Project& p = doc_.project();
    const auto tick = [this](const char* name, bool on) {
        if (QAction* a = action(QLatin1String(name))) {
            a->setChecked(on);
        }
    };
    tick("COM1MenuItem", p.ComPortSelection == 1);
    tick("COM2MenuItem", p.ComPortSelection == 2);
    tick("COM3MenuItem", p.ComPortSelection == 3);
    tick("COM4MenuItem", p.ComPortSelection == 4);
    tick("COM20MenuItem", p.ComPortSelection == 20);
    tick("COM21MenuItem", p.ComPortSelection == 21);
    tick("CommFastMenuItem", p.CommSpeedSelection == 1);
    tick("CommNormalMenuItem", p.CommSpeedSelection == 2);
    tick("TurkishMenuItem", p.LanguageSelection == 1);
    tick("EnglishMenuItem", p.LanguageSelection == 0);
    tick("LadderModeMenuItem", p.SymbolMode == 0);
    tick("ElectricalModeMenuItem", p.SymbolMode == 1);
}

// An entry is usable only once registerChildForm has given its slot a window.
void TMainForm::updateChildFormEntries() {
    for (const ChildEntry& c : children_) {
        if (c.menuItem != nullptr) {
            c.menuItem->setEnabled(c.window != nullptr);
        }
    }
}

// Each device command is enabled exactly when its hook is set, so setHooks must run this again.
void TMainForm::updateDataTransferEntries() {
    const auto enable = [this](const char* name, bool on) {
        if (QAction* a = action(QLatin1String(name))) {
            a->setEnabled(on);
        }
    };
    enable("DownloadMenuItem", static_cast<bool>(hooks_.Download));
    enable("EraseSoftwareMenuItem", static_cast<bool>(hooks_.EraseSoftware));
    enable("CheckDeviceMenuItem", static_cast<bool>(hooks_.CheckDevice));
    enable("ResetDeviceMenuItem", static_cast<bool>(hooks_.ResetDevice));
    enable("ReadFromDeviceMenuItem", static_cast<bool>(hooks_.readFromDevice));
    enable("CompareWithDeviceMenuItem", static_cast<bool>(hooks_.compareWithDevice));
}

QMenu* TMainForm::viewMenu() const {
    return action(QStringLiteral("ViewMenuItem"))->menu();
}

void TMainForm::addRunControl(QWidget* control) {
    runControls_->addWidget(control);
}

void TMainForm::setHooks(ShellHooks hooks) {
    hooks_ = std::move(hooks);
    updateDataTransferEntries();
}

// Schedules a repaint of the viewport only; the grid's scroll bars and size are unchanged.
void TMainForm::repaintGrid() {
    LadderDrawGrid->viewport()->update();
}

// --- Secondary windows ---

void TMainForm::registerChildForm(ChildForm form, QWidget* window, std::function<void(int)> takeRequest) {
    ChildEntry& entry = children_[static_cast<std::size_t>(form)];
    entry.window = window;
    entry.takeRequest = std::move(takeRequest);
    if (auto* child = qobject_cast<TChildForm*>(window)) {
        connect(child, &TChildForm::closed, this, &TMainForm::RetrieveMainFormState, Qt::UniqueConnection);
    }
    editMenu_->installInWindow(window);
    updateChildFormEntries();
}

// Returns false when no window is registered for the slot. The request goes to the window's
// handler before the window is shown.
bool TMainForm::openChildForm(ChildForm form, int request) {
    const ChildEntry& entry = children_[static_cast<std::size_t>(form)];
    if (entry.window == nullptr) {
        return false;
    }
    storeOpenComment(); // before the window reads the project
    if (entry.takeRequest) {
        entry.takeRequest(request);
    }
    ActivateAChildForm(entry.window);
    return true;
}

void TMainForm::ActivateAChildForm(QWidget* window) {
    storeOpenComment();
    // A second window over an already inert main window must not record the disabled states.
    if (inertDepth_++ == 0) {
        savedWidgets_.clear();
        savedMenus_.clear();
        for (QWidget* w : {static_cast<QWidget*>(EditorButton), static_cast<QWidget*>(SimulationButton),
                           static_cast<QWidget*>(LadderDrawGrid), static_cast<QWidget*>(WarningPanel)}) {
            savedWidgets_.emplace_back(w, w->isEnabled());
            w->setEnabled(false);
        }
        for (QMenu* m : topMenus_) {
            savedMenus_.emplace_back(m->menuAction(), m->menuAction()->isEnabled());
            m->menuAction()->setEnabled(false);
            // Shortcuts of a disabled menu's entries must not fire either.
            m->setEnabled(false);
        }
    }
    if (window != nullptr) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

// Calls without a matching activation are ignored, and only the last of nested activations
// restores anything.
void TMainForm::RetrieveMainFormState() {
    if (inertDepth_ == 0) {
        return;
    }
    if (--inertDepth_ > 0) {
        return;
    }
    for (const auto& [w, enabled] : savedWidgets_) {
        w->setEnabled(enabled);
    }
    // Enabling a menu enables its entry in the menu bar too, so the entries come after.
    for (QMenu* m : topMenus_) {
        m->setEnabled(true);
    }
    for (const auto& [a, enabled] : savedMenus_) {
        a->setEnabled(enabled);
    }
    savedWidgets_.clear();
    savedMenus_.clear();
    // A disabled grid lost the keyboard focus; give it back so the keys work at once.
    if (LadderDrawGrid->isEnabled()) {
        LadderDrawGrid->setFocus();
    }
    repaintGrid();
}

void TMainForm::AboutMenuItemClick() {
    ActivateAChildForm(doc_.language() == Language::Turkish ? hakkindaForm_ : aboutForm_);
}

// The timer ticks every 50 ms with its own tick counter captured in the lambda. At tick 2 the
// welcome window opens and makes the main window inert. The countdown from 40 ends on tick 41,
// about 2.05 s in; the window is then restored, and a single argument is opened as a work file
// without asking about unsaved work.
void TMainForm::startWelcome(const QStringList& arguments) {
    arguments_ = arguments;
    welcomeCount_ = 40;
    welcomeTimer_ = new QTimer(this);
    welcomeTimer_->setInterval(50);
    int ticks = 0;
    connect(welcomeTimer_, &QTimer::timeout, this, [this, ticks]() mutable {
        ++ticks;
        if (ticks == 2) {
            welcomeForm_ = new TWellcomeForm(this);
            welcomeForm_->setAttribute(Qt::WA_DeleteOnClose);
            ActivateAChildForm(welcomeForm_);
        }
        if (welcomeCount_-- <= 0) {
            welcomeTimer_->stop();
            RetrieveMainFormState();
            if (arguments_.size() == 1) {
                OpenLadderFile(doc_, arguments_.front().toStdString(), *ui_);
            }
        }
    });
    welcomeTimer_->start();
}

// --- Files ---

// The questions that would throw work away offer No (keep it) as the default button, so Enter
// alone never discards anything.
bool TMainForm::ConfirmExit() {
    storeOpenComment();
    // Returns true when nothing differs from the snapshot; otherwise Yes means leave and discard.
    if (!doc_.ProjectDiffersFromSnapshot()) {
        return true;
    }
    return ShowMessageBox(*ui_, Message(NamedMessage::UnsavedDataExit), MessageKind::Warning, buttons::YesNo,
                          DefaultButton::Second);
}

// Every way of closing the window goes through ConfirmExit.
void TMainForm::closeEvent(QCloseEvent* event) {
    if (ConfirmExit()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TMainForm::FileExitItemClick() {
    close();
}

// Storing the open comment first makes a comment being typed count as unsaved work.
void TMainForm::FileNewItemClick() {
    storeOpenComment();
    if (doc_.ProjectDiffersFromSnapshot() &&
        !ShowMessageBox(*ui_, Message(NamedMessage::UnsavedDataNewWork), MessageKind::Warning, buttons::YesNo,
                        DefaultButton::Second)) {
        return;
    }
    doc_.newProject();
}

// True when there is nothing to lose, or when the user answers Yes to the stored message 53.
bool TMainForm::confirmOpen() {
    storeOpenComment();
    return !doc_.ProjectDiffersFromSnapshot() ||
           ShowMessageByIndex(*ui_, 53, MessageKind::Warning, buttons::YesNo, DefaultButton::Second);
}

void TMainForm::openWorkFile(const std::string& name) {
    if (confirmOpen()) {
        OpenLadderFile(doc_, name, *ui_);
    }
}

void TMainForm::FileOpenItemClick() {
    if (!confirmOpen()) {
        return;
    }
    const bool en = doc_.language() == Language::English;
    if (const auto name =
            files_->openFileName(this, en ? QStringLiteral("Open File") : QStringLiteral("Aç"))) {
        OpenLadderFile(doc_, *name, *ui_);
    }
}

// Writes to a chosen name in the given file version. A cancelled dialog saves nothing.
void TMainForm::saveAs(std::int32_t version) {
    storeOpenComment();
    const bool en = doc_.language() == Language::English;
    if (const auto name = files_->saveFileName(this, en ? QStringLiteral("Save File As")
                                                        : QStringLiteral("Farklı Kaydet"))) {
        WorkFileServices services{*ui_, *random_};
        SaveFile(doc_, *name, version, services);
    }
}

void TMainForm::FileSaveItemClick() {
    storeOpenComment();
    // A project that was never saved has no name yet, so Save becomes Save As.
    if (doc_.fileName().empty()) {
        FileSaveAsItemClick();
        return;
    }
    WorkFileServices services{*ui_, *random_};
    saveWithBackup(doc_, services);
}

void TMainForm::FileSaveAsItemClick() {
    saveAs(kFileVersionV24);
}

// The older format is offered only when checkSaveAsV22 accepts the project.
void TMainForm::SaveAsV22ItemClick() {
    storeOpenComment();
    if (checkSaveAsV22(doc_.project(), *ui_)) {
        saveAs(kFileVersionV22);
    }
}

void TMainForm::CompareWithFileItemClick() {
    const Language lang = doc_.language();
    const auto name =
        files_->openFileName(this, lang == Language::English ? QStringLiteral("Compare With File")
                                                             : QStringLiteral("Dosyayla Karşılaştır"));
    if (!name) {
        return;
    }
    // The file loads into a separate document, so the open project and its history stay untouched.
    // A conversion from an older format still counts as loaded.
    ProjectDocument other;
    const LoadOutcome o = OpenLadderFile(other, *name, *ui_);
    if (o != LoadOutcome::Loaded && o != LoadOutcome::Converted) {
        return;
    }
    const std::vector<ProjectDifference> differences = diffProjects(doc_.project(), other.project());
    if (differences.empty()) {
        ShowMessageBox(*ui_,
                       BiText{"The project and the file \"" + *name + "\" are identical.",
                              "Proje ile \"" + *name + "\" dosyası aynı."},
                       MessageKind::Information);
        return;
    }
    std::vector<BiText> lines;
    for (const ProjectDifference& d : differences) {
        lines.push_back(differenceLine(d, {"project", "proje"}, {"file", "dosya"}));
    }
    showDifferenceList(this, {"Compare With File", "Dosyayla Karşılaştır"},
                       BiText{"Differences between the project and \"" + *name + "\": ",
                              "Proje ile \"" + *name + "\" arasındaki farklar: "} +
                           BiText::same(std::to_string(differences.size())),
                       std::move(lines), lang);
}

// --- Settings of the project ---

void TMainForm::setProjectSetting(int blockIndex, const std::function<void(Project&)>& change) {
    doc_.edit(BlockSet::of({blockIndex}), change);
}

void TMainForm::TurkishMenuItemClick() {
    setProjectSetting(block::LanguageSelection, [](Project& p) { p.LanguageSelection = 1; });
}
void TMainForm::EnglishMenuItemClick() {
    setProjectSetting(block::LanguageSelection, [](Project& p) { p.LanguageSelection = 0; });
}
void TMainForm::LadderModeMenuItemClick() {
    setProjectSetting(block::SymbolMode, [](Project& p) { p.SymbolMode = 0; });
}
void TMainForm::ElectricalModeMenuItemClick() {
    setProjectSetting(block::SymbolMode, [](Project& p) { p.SymbolMode = 1; });
}
void TMainForm::selectComPort(int port) {
    setProjectSetting(block::ComPortSelection, [port](Project& p) { p.ComPortSelection = port; });
}
void TMainForm::selectCommSpeed(int speed) {
    setProjectSetting(block::CommSpeedSelection, [speed](Project& p) { p.CommSpeedSelection = speed; });
}

// --- Modes ---

void TMainForm::SimulationButtonClick() {
    if (sim_.running) {
        return;
    }
    // An open comment edit is committed before the program is checked.
    storeOpenComment();
    if (hooks_.CheckSyntax && !hooks_.CheckSyntax()) {
        return;
    }
    if (hooks_.CheckWarnings) {
        showWarningPanel(hooks_.CheckWarnings());
    }
    CommentMaskEdit->hide();
    sim_ = LadderSimulationView{};
    sim_.running = true;
    LadderDrawGrid->setSimulationView(&sim_);
    editor_.setWireDrawing(false);
    SimulationButton->setEnabled(false);
    EditorButton->setEnabled(true);
    action(QStringLiteral("ViewMenuItem"))->setEnabled(true);
    setEditorMenusEnabled(false);
    // Kept so that EditorButtonClick can put the cursor back where editing left off.
    savedGridPosition_ = editor_.current();
    LadderDrawGrid->setCurrentCell({grid::CommentColumn, editor_.current().row});
    doc_.setHistoryFrozen(true);
    editMenu_->updateEntries();
    if (hooks_.SimulationStarted) {
        hooks_.SimulationStarted();
    }
    repaintGrid();
}

namespace {
// Disabled for the whole of a simulation; Diagram, Language and Edit stay usable.
constexpr const char* kEditorOnlyMenus[] = {"FileMenuItem", "ParametersMenuItem", "DataTransferMenuItem",
                                            "MiscellaneousMenuItem"};

// Depth-first over sub-menus, so every nested number, mode and port entry is disabled and restored
// with its menu.
void collectActions(QMenu* menu, std::vector<QAction*>& out) {
    for (QAction* a : menu->actions()) {
        out.push_back(a);
        if (QMenu* sub = a->menu()) {
            collectActions(sub, out);
        }
    }
}
} // namespace

// Each action's own state is recorded before disabling, so an entry already disabled (such as an
// unregistered window) stays disabled after the restore.
void TMainForm::setEditorMenusEnabled(bool enabled) {
    if (!enabled) {
        simulationSavedActions_.clear();
        for (const char* name : kEditorOnlyMenus) {
            QAction* top = action(QLatin1String(name));
            std::vector<QAction*> all{top};
            if (QMenu* m = top->menu()) {
                collectActions(m, all);
            }
            for (QAction* a : all) {
                simulationSavedActions_.emplace_back(a, a->isEnabled());
                a->setEnabled(false);
            }
        }
        return;
    }
    for (const auto& [a, was] : simulationSavedActions_) {
        a->setEnabled(was);
    }
    simulationSavedActions_.clear();
}

void TMainForm::EditorButtonClick() {
    if (!sim_.running) {
        return;
    }
    // running turns false before the hook, so a hook that asks the grid for simulationRunning
    // already sees editing.
    sim_.running = false;
    if (hooks_.SimulationStopped) {
        hooks_.SimulationStopped();
    }
    EditorButton->setEnabled(false);
    SimulationButton->setEnabled(true);
    action(QStringLiteral("ViewMenuItem"))->setEnabled(false);
    setEditorMenusEnabled(true);
    doc_.setHistoryFrozen(false);
    editMenu_->updateEntries();
    // {0, 0}, as set by newProjectStarted, skips the restore, so a new project does not reuse the
    // old cell.
    if (savedGridPosition_.column >= 1 && savedGridPosition_.row >= 1) {
        LadderDrawGrid->setCurrentCell(savedGridPosition_);
    }
    LadderDrawGrid->setFocus();
    repaintGrid();
}

// A cleared ladder ends any simulation first, so the grid shows no simulation state for cells that
// no longer exist.
void TMainForm::ladderCleared() {
    if (sim_.running) {
        EditorButtonClick();
    }
    editor_.resetSelectionState();
    if (hooks_.simulatorSession != nullptr) {
        hooks_.simulatorSession->ladderCleared();
    }
}

void TMainForm::simulatorInitialized() {
    if (hooks_.simulatorSession != nullptr) {
        hooks_.simulatorSession->simulatorInitialized();
    }
}

void TMainForm::newProjectStarted() {
    savedGridPosition_ = {0, 0};
    if (hooks_.simulatorSession != nullptr) {
        hooks_.simulatorSession->newProjectStarted();
    }
}

// --- Warnings ---

void TMainForm::DisplayWarningMessage() {
    // One word per timer tick, in English and Turkish. The index is clamped to 1..4, so any
    // out-of-range value shows the first or last word.
    static const char* const words[4][2] = {
        {"Press", "Uyarıları"}, {"to", "görmek"}, {"view", "için"}, {"Warnings!", "tıklayın!"}};
    const Language lang = doc_.language();
    const int index = std::clamp(WarningWordIndex, 1, 4);
    WarningPanel->setText(hooks_.WarningWord
                              ? QString::fromStdString(hooks_.WarningWord(index, lang))
                              : QString::fromUtf8(words[index - 1][lang == Language::English ? 0 : 1]));
}

// Each show starts again at the first word; the timer runs only while the panel is visible.
void TMainForm::showWarningPanel(bool present) {
    WarningWordIndex = 1;
    DisplayWarningMessage();
    WarningPanel->setVisible(present);
    if (present) {
        Timer2->start();
    } else {
        Timer2->stop();
    }
}

void TMainForm::Timer2Timer() {
    // Cycles 1, 2, 3, 4, 1: 4 % 4 + 1 = 1.
    WarningWordIndex = WarningWordIndex % 4 + 1;
    DisplayWarningMessage();
}

// The check runs again so the panel hides if the warnings have gone, and the list window opens
// either way.
void TMainForm::WarningPanelClick() {
    if (hooks_.CheckWarnings) {
        showWarningPanel(hooks_.CheckWarnings());
    }
    showWarningsWindow();
}

void TMainForm::showWarningsWindow() {
    if (hooks_.WarningList) {
        WarningForm->setWarningList(hooks_.WarningList(doc_.language()));
    }
    ActivateAChildForm(WarningForm);
}

// --- Device procedures ---

void TMainForm::DownloadMenuItemClick() {
    storeOpenComment();
    if (!hooks_.Download) {
        return;
    }
    // The gate runs the syntax and warning checks with the user's answers. Only Proceed starts the
    // download; ReviewWarnings opens the list instead.
    const DownloadGateSteps steps{hooks_.CheckSyntax, hooks_.CheckWarnings,
                                  [this](bool present) { showWarningPanel(present); }};
    switch (downloadGate(*ui_, steps)) {
    case GateOutcome::ReviewWarnings:
        showWarningsWindow();
        break;
    case GateOutcome::Proceed:
        hooks_.Download();
        break;
    case GateOutcome::SyntaxFailed:
    case GateOutcome::Declined:
        break;
    }
}

void TMainForm::EraseSoftwareMenuItemClick() {
    storeOpenComment();
    if (hooks_.EraseSoftware && eraseGate(*ui_) == GateOutcome::Proceed) {
        hooks_.EraseSoftware();
    }
}

namespace {
// Besides the editor-only menus, a transfer also locks Diagram, Language and Edit.
constexpr const char* kTransferMenus[] = {"FileMenuItem", "ParametersMenuItem",   "DiagramMenuItem",
                                          "LanguageMenu", "DataTransferMenuItem", "MiscellaneousMenuItem",
                                          "EditMenuItem"};
}

// repaint() draws at once rather than waiting for the event loop, so the bar and the caption show
// before the transfer starts.
void TMainForm::beginTransfer() {
    transferRunning_ = true;
    CommProgressBar->setValue(0);
    CommProgressBar->show();
    DownloadLabel->setText(QString::fromStdString(Message(44).in(doc_.language())));
    DownloadLabel->show();
    centralWidget()->setEnabled(false);
    for (const char* name : kTransferMenus) {
        action(QLatin1String(name))->setEnabled(false);
    }
    repaint();
}

// The bar wraps from 200 back to 0. processEvents lets the window repaint between steps while the
// caller keeps control.
void TMainForm::advanceTransferProgress() {
    CommProgressBar->setValue(
        CommProgressBar->value() >= CommProgressBar->maximum() ? 0 : CommProgressBar->value() + 1);
    QApplication::processEvents();
}

void TMainForm::appendTransferDeviceName(const QString& name) {
    DownloadLabel->setText(DownloadLabel->text() + name);
    DownloadLabel->repaint();
}

void TMainForm::setTransferCaption(const QString& caption) {
    DownloadLabel->setText(caption);
    DownloadLabel->repaint();
}

// Restores only the central area; the menus come back separately in endTransferMenus.
void TMainForm::endTransfer() {
    centralWidget()->setEnabled(true);
    CommProgressBar->hide();
    DownloadLabel->hide();
}

void TMainForm::endTransferMenus() {
    for (const char* name : kTransferMenus) {
        action(QLatin1String(name))->setEnabled(true);
    }
    transferRunning_ = false;
    LadderDrawGrid->setFocus();
    repaintGrid();
}

// --- The grid's pop-ups, double clicks and comment box ---

void TMainForm::prepareContactPopup(bool findMode) {
    // In find mode nothing is preselected: cell stays value-initialised instead of reading the
    // current cell. Each kind sub-menu is ticked when it matches the cell, and within it only the
    // matching number.
    contactFindMode_ = findMode;
    const GridCell c = editor_.current();
    ContactCell cell{};
    if (!findMode && grid::isContactColumn(c.column)) {
        cell = contactCell(doc_.project(), grid::contactColumnOf(c.column), c.row);
    }
    for (std::int32_t k : contactMenuKinds()) {
        QMenu* sub = ContactPopupMenu->findChild<QMenu*>(QStringLiteral("ContactKind%1Menu").arg(k));
        sub->menuAction()->setChecked(cell.Kind == k);
        const QString prefix = QStringLiteral("Contact%1_").arg(k);
        for (QAction* a : sub->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
            if (a->objectName().startsWith(prefix)) {
                a->setChecked(false);
            }
        }
        if (cell.Kind == k) {
            if (QAction* a =
                    sub->findChild<QAction*>(QStringLiteral("Contact%1_%2").arg(k).arg(cell.Number))) {
                a->setChecked(true);
            }
        }
    }
    const auto item = [this](const char* name) {
        return ContactPopupMenu->findChild<QAction*>(QLatin1String(name));
    };
    item("LinkItem")->setChecked(cell.Kind == kind::Wire);
    item("InverterItem")->setChecked(cell.Kind == kind::Inverter);
    for (const char* name : {"LinkItem", "InverterItem", "InsertLineItem", "DeleteLineItem"}) {
        item(name)->setEnabled(!findMode);
    }
    item("DeleteContactItem")->setEnabled(cell.Kind != kind::Empty);
    item("ContactCrossReferenceItem")
        ->setEnabled(!findMode && contactElement(cell.Kind, cell.Number).has_value());
    // Wires, inverters and empty cells have no modes. Otherwise the NO and NC entries are enabled
    // and the rising and falling entries depend on the kind; the ticked entry is cell.Mode's index
    // among the four.
    const bool modes = cell.Kind != kind::Empty && cell.Kind != kind::Wire && cell.Kind != kind::Inverter;
    // Flags and alarms are levels only: they offer no edges.
    const ElementKind& described = elementKind(cell.Kind);
    const bool edges = modes && (described.edges || !described.isContact());
    const char* modeItems[] = {"NormallyOpenItem", "NormallyClosedItem", "RisingEdgeItem", "FallingEdgeItem"};
    for (int m = 0; m < 4; ++m) {
        QAction* a = item(modeItems[m]);
        a->setEnabled(m < 2 ? modes : edges);
        a->setChecked(modes && cell.Mode == m);
    }
}

// Sub-menus are found by name, and the kind is read from the middle: "CoilKind17Menu" has 14
// characters, and mid(8, 2) gives "17". Type entries are enabled only in the sub-menu of the
// cell's own kind.
void TMainForm::prepareCoilPopup(bool findMode) {
    coilFindMode_ = findMode;
    const GridCell c = editor_.current();
    CoilCell cell{};
    if (!findMode && c.column == grid::CoilColumn) {
        cell = coilCell(doc_.project(), c.row);
    }
    for (QMenu* sub : CoilPopupMenu->findChildren<QMenu*>()) {
        const QString name = sub->objectName();
        if (!name.startsWith(QStringLiteral("CoilKind"))) {
            continue;
        }
        const std::int32_t k = name.mid(8, name.size() - 12).toInt();
        sub->menuAction()->setChecked(cell.Kind == k);
        for (QAction* a : sub->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
            if (a->objectName().startsWith(QStringLiteral("CoilType"))) {
                const int mode = a->objectName().section(QLatin1Char('_'), 1).toInt();
                a->setEnabled(cell.Kind == k);
                a->setChecked(cell.Kind == k && cell.CoilMode == mode);
            } else if (a->objectName().startsWith(QStringLiteral("Coil%1_").arg(k))) {
                a->setChecked(cell.Kind == k &&
                              a->objectName() == QStringLiteral("Coil%1_%2").arg(k).arg(cell.Number));
            }
        }
    }
    CoilPopupMenu->findChild<QAction*>(QStringLiteral("DeleteCoilItem"))
        ->setEnabled(cell.Kind != kind::Empty);
    CoilPopupMenu->findChild<QAction*>(QStringLiteral("CoilCrossReferenceItem"))
        ->setEnabled(!findMode && coilElement(cell.Kind, cell.Number).has_value());
}

// A current cell outside the link columns gives code -1, which clears every tick.
void TMainForm::prepareLinkPopup() {
    const GridCell c = editor_.current();
    const std::int32_t code =
        grid::isLinkColumn(c.column) ? linkCell(doc_.project(), grid::linkColumnOf(c.column), c.row) : -1;
    for (int i = 0; i < 12; ++i) {
        LinkPopupMenu->findChild<QAction*>(QStringLiteral("Link%1").arg(i + 1))->setChecked(i == code);
    }
}

void TMainForm::onContactNumber(std::int32_t k, std::int32_t number) {
    // In find mode the choice becomes the stored contact search (which F3 repeats) instead of an
    // edit. The flag is cleared first so that a later edit is not taken for a search.
    if (contactFindMode_) {
        contactFindMode_ = false;
        editor_.ContactSearch = {k, number};
        editor_.FindNextContact(editor_.ContactSearch, *ui_);
        LadderDrawGrid->setCurrentCell(editor_.current());
        return;
    }
    editor_.SetContact(k, number);
}

void TMainForm::onCoilNumber(std::int32_t k, std::int32_t number) {
    if (coilFindMode_) {
        coilFindMode_ = false;
        editor_.CoilSearch = {k, number};
        editor_.FindNextCoil(editor_.CoilSearch, *ui_);
        LadderDrawGrid->setCurrentCell(editor_.current());
        return;
    }
    editor_.SetCoil(k, number);
}

// Ending a text search lets F3 go to this contact search instead. exec blocks until the pop-up
// closes; the flag is cleared afterwards because choosing nothing leaves it set.
void TMainForm::FindContactItemClick() {
    crossReference_->stopTextSearch();
    prepareContactPopup(true);
    ContactPopupMenu->exec(QCursor::pos() - QPoint(10, 10));
    contactFindMode_ = false;
}

void TMainForm::FindCoilItemClick() {
    prepareCoilPopup(true);
    CoilPopupMenu->exec(QCursor::pos() - QPoint(10, 10));
    coilFindMode_ = false;
}

// The header row and simulation open no pop-up; comment and line-number columns have none.
void TMainForm::LadderDrawGridContextPopup(GridCell cell, QPoint globalPos) {
    if (sim_.running || cell.row < 1) {
        return;
    }
    if (grid::isLinkColumn(cell.column)) {
        prepareLinkPopup();
        LinkPopupMenu->exec(globalPos);
    } else if (grid::isContactColumn(cell.column)) {
        prepareContactPopup(false);
        ContactPopupMenu->exec(globalPos);
    } else if (cell.column == grid::CoilColumn) {
        prepareCoilPopup(false);
        CoilPopupMenu->exec(globalPos);
    }
}

void TMainForm::goToPlace(const Place& place) {
    switch (place.kind) {
    case Place::Kind::None:
        return;
    case Place::Kind::Cell:
        LadderDrawGrid->setCurrentCell(place.cell);
        LadderDrawGrid->setFocus();
        return;
    case Place::Kind::Element: {
        // Grid cells can be reached during simulation, windows cannot. Analog inputs open their
        // own window with the element number. Otherwise a family without a contact kind routes as
        // a coil.
        if (sim_.running) {
            return;
        }
        const FamilyInfo& f = familyInfo(place.element.family);
        if (place.element.family == Family::AnIn) {
            openChildForm(ChildForm::AnalogInputs, place.element.number);
            return;
        }
        const bool coil = f.contactKind == 0;
        const auto route = routeOf(coil ? f.coilKind : f.contactKind, place.element.number, coil);
        if (route) {
            openChildForm(route->first, route->second);
        }
        return;
    }
    case Place::Kind::Designer:
        if (sim_.running) {
            return;
        }
        switch (place.designer) {
        case Designer::StateMachineA:
            openChildForm(ChildForm::StateMachines, 0);
            return;
        case Designer::StateMachineB:
            openChildForm(ChildForm::StateMachines, 1);
            return;
        case Designer::MenuDesigner:
            openChildForm(ChildForm::MenuDesigner);
            return;
        case Designer::RunTimeScreens:
            openChildForm(ChildForm::RunTimeScreens, place.row);
            return;
        }
    }
}

void TMainForm::LadderDrawGridDblClick(GridCell cell) {
    // Only ladder lines react, and only while editing.
    if (sim_.running || !grid::isLine(cell.row)) {
        return;
    }
    const Project& p = doc_.project();
    if (cell.column == grid::CommentColumn) {
        const QRect r = LadderDrawGrid->cellRect(cell.column, cell.row);
        commentLine_ = cell.row;
        // Zoomed out, the box keeps inside its cell.
        CommentMaskEdit->setGeometry(r.left() + 2, r.top() + std::min(21, r.height() - 20), r.width() - 4,
                                     20);
        CommentMaskEdit->setText(QString::fromStdString(text(commentCell(p, cell.row))));
        CommentMaskEdit->show();
        CommentMaskEdit->setFocus();
        CommentMaskEdit->selectAll();
        return;
    }
    std::optional<std::pair<ChildForm, int>> route;
    if (grid::isContactColumn(cell.column)) {
        const ContactCell& c = contactCell(p, grid::contactColumnOf(cell.column), cell.row);
        route = routeOf(c.Kind, c.Number, false);
    } else if (cell.column == grid::CoilColumn) {
        const CoilCell& c = coilCell(p, cell.row);
        route = routeOf(c.Kind, c.Number, true);
    }
    if (route) {
        openChildForm(route->first, route->second);
    }
}

// Hiding first matters: the hide takes the focus away, the focus-out comes back here, and the
// visibility test stops a second store.
void TMainForm::CommentMaskEditExit() {
    if (!CommentMaskEdit->isVisible()) {
        return;
    }
    CommentMaskEdit->hide();
    editor_.storeComment(commentLine_, CommentMaskEdit->text().toStdString());
}

void TMainForm::storeOpenComment() {
    if (!CommentMaskEdit->isVisible()) {
        return;
    }
    // The grid takes the focus first, so the box is left exactly as a click elsewhere leaves it.
    if (CommentMaskEdit->hasFocus()) {
        LadderDrawGrid->setFocus();
    }
    CommentMaskEditExit();
}

void TMainForm::dropOpenComment() {
    if (!CommentMaskEdit->isVisible()) {
        return;
    }
    // Hidden before the grid takes the focus, so losing the focus stores nothing.
    CommentMaskEdit->hide();
    CommentMaskEdit->clear();
    LadderDrawGrid->setFocus();
}

// Escape discards and Return or Enter store. Both are consumed so the grid and the window never
// see them; the box's own events otherwise go on as usual.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CommentMaskEdit) {
        if (event->type() == QEvent::FocusOut) {
            CommentMaskEditExit();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                dropOpenComment();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                storeOpenComment();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace ladder
