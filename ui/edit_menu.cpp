/*
 * Builds the Edit menu's actions and runs them against the main window's document, editor and
 * grid. Each action is kept beside its bilingual caption so that a language change relabels them
 * all, and the enabled state is worked out again when the menu opens and on each document change.
 * Undo and redo bring the place they report into view: a ladder place becomes the grid's current
 * cell, and a table block opens its window at the row. Ladder fragments travel on the clipboard as
 * text under a private MIME type with a plain-text copy, and installInWindow gives secondary
 * windows their own undo and redo keys.
 */
#include "ui/edit_menu.h"

#include "editing/undo_places.h"
#include "ui/child_form.h"
#include "ui/document_signals.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"
#include "ui/table_form.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace ladder {
namespace {

// The window that shows a block of the project, for an undo from the main window.
std::optional<ChildForm> windowOfBlock(int block) {
    // Some windows show several blocks: Modbus takes network inputs and Modbus settings, System
    // Settings takes system flags, daylight saving and time zone, and the screen and menu windows
    // take two blocks each. A block with no window gives nullopt, so showPlace opens nothing for
    // it.
    switch (block) {
    case block::DiscreteInputTable:
        return ChildForm::DiscreteInputs;
    case block::DiscreteOutputTable:
        return ChildForm::DiscreteOutputs;
    case block::AuxiliaryTable:
        return ChildForm::Auxiliaries;
    case block::TimerTable:
        return ChildForm::Timers;
    case block::TimerTickTable:
        return ChildForm::TimerTicks;
    case block::CounterTable:
        return ChildForm::Counters;
    case block::CounterComparatorTable:
        return ChildForm::CounterComparators;
    case block::FastCounterTable:
        return ChildForm::FastInputCounters;
    case block::StateMachineTable:
        return ChildForm::StateMachines;
    case block::KeyTable:
        return ChildForm::Keys;
    case block::AnalogInputTable:
        return ChildForm::AnalogInputs;
    case block::AnalogComparatorTable:
        return ChildForm::AnalogComparators;
    case block::PasswordFlagTable:
        return ChildForm::PasswordFlags;
    case block::ConfigurationFlagTable:
        return ChildForm::ConfigurationFlags;
    case block::NetworkInputTable:
    case block::ModbusSettings:
        return ChildForm::Modbus;
    case block::SystemFlagTable:
    case block::DaylightSavingSelection:
    case block::TimeZoneSelection:
        return ChildForm::SystemSettings;
    case block::YearlyAlarmTable:
        return ChildForm::YearlyAlarms;
    case block::WeeklyAlarmTable:
        return ChildForm::WeeklyAlarms;
    case block::RunTimeScreenTable:
    case block::ScreenSettings:
        return ChildForm::RunTimeScreens;
    case block::MenuDesignTable:
    case block::MenuLevelTable:
        return ChildForm::MenuDesigner;
    default:
        return std::nullopt;
    }
}

// The grid of the windows that are plain parameter tables, for the row to open them at.
std::optional<TableGrid> tableOfBlock(int block) {
    // Only blocks whose windows are row tables appear here. State machines, password flags, the
    // alarms, Modbus, screens and menus have a window but no row, so showPlace opens them with row
    // -1.
    switch (block) {
    case block::DiscreteInputTable:
        return TableGrid::DiscreteInputs;
    case block::DiscreteOutputTable:
        return TableGrid::DiscreteOutputs;
    case block::AuxiliaryTable:
        return TableGrid::Auxiliaries;
    case block::TimerTable:
        return TableGrid::Timers;
    case block::TimerTickTable:
        return TableGrid::TimerTicks;
    case block::CounterTable:
        return TableGrid::Counters;
    case block::CounterComparatorTable:
        return TableGrid::CounterComparators;
    case block::FastCounterTable:
        return TableGrid::FastCounters;
    case block::KeyTable:
        return TableGrid::Keys;
    case block::AnalogInputTable:
        return TableGrid::AnalogInputs;
    case block::AnalogComparatorTable:
        return TableGrid::AnalogComparators;
    case block::ConfigurationFlagTable:
        return TableGrid::ConfigurationFlags;
    case block::SystemFlagTable:
        return TableGrid::SystemFlags;
    default:
        return std::nullopt;
    }
}

// The text on the clipboard: the private type first, plain text otherwise.
std::string clipboardText() {
    // With no clipboard data the result is an empty string.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) {
        return {};
    }
    // The private type is preferred over plain text, so a copy made in this program is read back
    // byte for byte.
    const QString privateType = QString::fromLatin1(kLadderFragmentMimeType.data(),
                                                    static_cast<qsizetype>(kLadderFragmentMimeType.size()));
    if (data->hasFormat(privateType)) {
        return data->data(privateType).toStdString();
    }
    return data->text().toStdString();
}

} // namespace

EditMenu::EditMenu(TMainForm& main, QMenu* menu) : QObject(menu), main_(main), menu_(menu) {
    // Turns one key combination into a single-key sequence for the shortcut lists below.
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    addEntry("UndoItem", {"&Undo", "&Geri Al"}, {key(Qt::ALT | Qt::Key_Backspace)}, &EditMenu::Undo);
    addEntry("RedoItem", {"&Redo", "&Yinele"},
             {key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), key(Qt::ALT | Qt::SHIFT | Qt::Key_Backspace)},
             &EditMenu::Redo);
    menu_->addSeparator();
    addEntry("CutItem", {"Cu&t", "&Kes"}, {key(Qt::SHIFT | Qt::Key_Delete)}, &EditMenu::Cut);
    addEntry("CopyItem", {"&Copy", "K&opyala"}, {key(Qt::CTRL | Qt::Key_Insert)}, &EditMenu::Copy);
    addEntry("PasteItem", {"&Paste", "&Yapıştır"}, {key(Qt::SHIFT | Qt::Key_Insert)}, &EditMenu::Paste);
    menu_->addSeparator();
    addEntry("SelectLinesItem", {"Select &Line(s)", "&Satır(lar)ı Seç"}, {}, &EditMenu::SelectLines);
    addEntry("InsertCopiedLinesItem", {"&Insert Copied Lines", "Kopyalanan Satırları &Ekle"}, {},
             &EditMenu::insertCopiedLines);
    addEntry("DeleteLinesItem", {"&Delete Lines", "Satırları S&il"}, {}, &EditMenu::DeleteLines);
    // The commands that search and change the diagram as a whole (find text, replace operand,
    // cross reference) follow after a separator; the main window appends them to menu().

    connect(&main_, &TMainForm::languageUpdated, this, &EditMenu::updateCaptions);
    // aboutToShow sets the entries just before the menu appears, and the document signal keeps
    // them current while the menu is closed. This matters because the shortcut of a disabled
    // QAction does not trigger.
    connect(menu_, &QMenu::aboutToShow, this, &EditMenu::updateEntries);
    connect(main_.documentSignals(), &DocumentSignals::changed, this, &EditMenu::updateEntries);
    // Run once here, so the entries have text and a state before any signal arrives.
    updateCaptions();
    updateEntries();
}

QAction* EditMenu::addEntry(const char* name, const BiText& caption, const QList<QKeySequence>& keys,
                            void (EditMenu::*command)()) {
    // The action is a child of the menu, so it is deleted with the menu.
    auto* a = new QAction(menu_);
    a->setObjectName(QLatin1String(name));
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    // The member function pointer lets all entries share one connection; the command runs on this
    // EditMenu.
    connect(a, &QAction::triggered, this, [this, command] { (this->*command)(); });
    menu_->addAction(a);
    // updateCaptions walks these pairs to relabel the entries.
    captions_.emplace_back(a, caption);
    return a;
}

void EditMenu::updateCaptions() {
    const Language lang = main_.document().language();
    for (const auto& [a, caption] : captions_) {
        a->setText(qtext(caption, lang));
    }
}

bool EditMenu::editingAllowed() const {
    // Commands that change the project return early both while the simulation runs and while the
    // main window is inert.
    return !main_.simulationRunning() && !main_.mainFormInert();
}

void EditMenu::updateEntries() {
    // While a secondary window is open the main window disables the whole menu itself.
    const bool editing = !main_.simulationRunning();
    ProjectDocument& doc = main_.document();
    // Entries are told apart by object name. Undo and redo also need history to move through. Copy
    // and Select Lines stay enabled because they do not change the project. Every other entry
    // follows editing.
    for (const auto& [a, caption] : captions_) {
        const QString name = a->objectName();
        if (name == QLatin1String("UndoItem")) {
            a->setEnabled(editing && doc.canUndo());
        } else if (name == QLatin1String("RedoItem")) {
            a->setEnabled(editing && doc.canRedo());
        } else if (name == QLatin1String("CopyItem") || name == QLatin1String("SelectLinesItem")) {
            a->setEnabled(true);
        } else {
            a->setEnabled(editing);
        }
    }
}

void EditMenu::showPlace(EditPlace place) {
    // A place on the ladder grid is shown there, and no window is opened for it.
    if (const std::optional<GridCell> cell = gridCellOfPlace(place)) {
        // Showing the place is no move of a wire stroke.
        main_.editor().setWireDrawing(false);
        main_.grid()->setCurrentCell(*cell);
        return;
    }
    if (const std::optional<ChildForm> form = windowOfBlock(place.block)) {
        int row = -1;
        if (const std::optional<TableGrid> table = tableOfBlock(place.block)) {
            // A place that is not a row of the table opens the window at row -1.
            row = tableRowOfPlace(place, *table).value_or(-1);
        }
        main_.openChildForm(*form, row);
    }
}

void EditMenu::Undo() {
    if (!editingAllowed()) {
        return;
    }
    // The comment being edited is stored before the history moves.
    main_.storeOpenComment();
    // Only a returned place is shown; an empty result shows nothing.
    if (const std::optional<EditPlace> place = main_.document().undo()) {
        showPlace(*place);
    }
    // canUndo and canRedo have changed, so the entries are updated at once.
    updateEntries();
}

void EditMenu::Redo() {
    if (!editingAllowed()) {
        return;
    }
    main_.storeOpenComment();
    if (const std::optional<EditPlace> place = main_.document().redo()) {
        showPlace(*place);
    }
    updateEntries();
}

QMimeData* EditMenu::mimeDataOf(const LadderFragment& fragment) {
    // The same bytes go under both formats: raw under the private type, and decoded as UTF-8 for
    // plain text.
    const QByteArray text = QByteArray::fromStdString(fragmentToText(fragment));
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kLadderFragmentMimeType.data(),
                                      static_cast<qsizetype>(kLadderFragmentMimeType.size())),
                  text);
    data->setText(QString::fromUtf8(text));
    return data;
}

void EditMenu::Copy() {
    // Copy does not change the project, so it is also allowed while the simulation runs; only an
    // inert main window stops it.
    if (main_.mainFormInert()) {
        return;
    }
    main_.storeOpenComment();
    if (const std::optional<LadderFragment> f =
            copyCells(main_.document().project(), main_.grid()->selection())) {
        // The clipboard takes ownership of the new QMimeData. When copyCells returns nothing, the
        // clipboard keeps its old contents.
        QGuiApplication::clipboard()->setMimeData(mimeDataOf(*f));
    }
}

void EditMenu::Cut() {
    if (!editingAllowed()) {
        return;
    }
    // Cut is a Copy followed by clearing the same selection.
    Copy();
    main_.editor().clearRectangle(main_.grid()->selection());
}

void EditMenu::Paste() {
    if (!editingAllowed()) {
        return;
    }
    main_.storeOpenComment();
    // The raw clipboard text is passed on, and pasteText does the parsing.
    pasteText(main_.editor(), clipboardText(), main_.dialogs());
}

void EditMenu::SelectLines() {
    const GridRect s = main_.grid()->selection();
    // Widens the selection to whole lines, from column 1 to the comment column, over the rows the
    // selection spans.
    main_.grid()->selectRect({{grid::CommentColumn, s.bottom()}, {1, s.top()}});
}

void EditMenu::insertCopiedLines() {
    if (!editingAllowed()) {
        return;
    }
    main_.storeOpenComment();
    std::string why;
    // why receives the parse error, which is added to the warning as the same text in both
    // languages.
    const std::optional<LadderFragment> f = fragmentFromText(clipboardText(), &why);
    if (!f) {
        ShowMessageBox(main_.dialogs(), Message(NamedMessage::ClipboardNotLadder) + BiText::same(why),
                       MessageKind::Warning);
        return;
    }
    // The namespace qualifier picks the free function, not this member of the same name.
    ladder::insertCopiedLines(main_.editor(), *f, main_.dialogs());
}

void EditMenu::DeleteLines() {
    if (!editingAllowed()) {
        return;
    }
    main_.storeOpenComment();
    deleteSelectedLines(main_.editor(), main_.grid()->selection(), main_.dialogs());
}

void EditMenu::installInWindow(QWidget* window) {
    // A window that already has the undo action is skipped, so a second call adds no second set of
    // shortcuts.
    if (window == nullptr || window->findChild<QAction*>(QStringLiteral("WindowUndoItem")) != nullptr) {
        return;
    }
    const auto add = [&](const char* name, const QList<QKeySequence>& keys, bool forward) {
        auto* a = new QAction(window);
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        window->addAction(a);
        // The actions are children of the window, so they and their connections go when the window
        // is deleted.
        connect(a, &QAction::triggered, this, [this, window, forward] { moveInWindow(window, forward); });
    };
    add("WindowUndoItem", {QKeySequence(Qt::ALT | Qt::Key_Backspace)}, false);
    add("WindowRedoItem",
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
         QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Backspace)},
        true);
}

void EditMenu::moveInWindow(QWidget* window, bool forward) {
    // Only a running simulation stops this; the inert check of the menu commands is not made here.
    if (main_.simulationRunning()) {
        return;
    }
    auto* table = qobject_cast<TTableForm*>(window);
    if (table != nullptr) {
        // In a table window, each grid's pending entry is committed and its editor closed before
        // the history moves.
        for (TTableGrid* g : table->grids()) {
            g->commitEntry();
            g->dropEntry();
        }
    }
    ProjectDocument& doc = main_.document();
    const std::optional<EditPlace> place = forward ? doc.redo() : doc.undo();
    if (!place) {
        return;
    }
    if (table != nullptr) {
        // The table is refreshed from the project. Each grid that the place has a row in then
        // shows that row, and a row past rowCount() is ignored.
        table->UpdateLanguage();
        for (TTableGrid* g : table->grids()) {
            const auto* grid = std::get_if<TableGrid>(&g->grid());
            const std::optional<int> row = grid != nullptr ? tableRowOfPlace(*place, *grid) : std::nullopt;
            if (row && *row <= g->rowCount()) {
                g->showRecord(*row);
            }
        }
    } else if (auto* child = qobject_cast<TChildForm*>(window)) {
        // Other child windows reload everything from the project.
        child->reloadFromProject();
    }
    // A ladder place also moves the main grid's current cell, even when the undo came from another
    // window.
    if (const std::optional<GridCell> cell = gridCellOfPlace(*place)) {
        main_.editor().setWireDrawing(false);
        main_.grid()->setCurrentCell(*cell);
    }
}

} // namespace ladder
