/*
 * Installs the grid's viewing aids on the main window: three zoom actions in the Diagram menu, a
 * status-bar label, and a viewport event filter that shows per-cell tooltips. One update lambda
 * rewrites the action captions, enables zoom in and out by comparing the grid's zoom against its
 * limits, and refreshes the status text. It runs once at install, then again on every language
 * change, zoom change, current-cell change and document change. The hint and status texts come
 * from cellHint and gridStatusText; this code only puts them on screen.
 */
#include "ui/grid_view.h"

#include "editing/grid_hints.h"
#include "ui/document_signals.h"
#include "ui/ladder_grid.h"
#include "ui/laddermain.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolTip>

#include <vector>

namespace ladder {
namespace {

QString qtext(const BiText& text, Language language) {
    return QString::fromStdString(text.in(language));
}

// Shows the tooltip of the cell under the mouse; a cell with nothing to tell shows none.
class CellTips final : public QObject {
  public:
    // The filter is parented to the grid, so it is destroyed together with the grid.
    CellTips(TMainForm& main) : QObject(main.grid()), main_(main) {}

  protected:
    // Only ToolTip events are handled here; every other event returns false and reaches the
    // viewport untouched.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) {
            return false;
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        LadderGrid* grid = main_.grid();
        const GridCell cell = grid->cellAt(help->pos());
        const QString tip = qtext(cellHint(main_.document().project(), cell), main_.document().language());
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            // The tip goes when the mouse leaves its cell.
            QToolTip::showText(help->globalPos(), tip, grid->viewport(),
                               grid->cellRect(cell.column, cell.row));
        }
        // Returning true consumes the event, including when no tip is shown, so no default tooltip
        // handling runs after this filter.
        return true;
    }

  private:
    TMainForm& main_;
};

} // namespace

// Looked up by object name, so the label is found only after installGridView has created it;
// before then findChild returns nullptr.
QLabel* gridStatusLabel(const TMainForm& main) {
    return main.findChild<QLabel*>(QStringLiteral("GridStatusLabel"));
}

void installGridView(TMainForm& main) {
    LadderGrid* grid = main.grid();
    QMenu* diagram = main.action(QStringLiteral("DiagramMenuItem"))->menu();
    diagram->addSeparator();
    struct Entry {
        const char* name;
        BiText caption;
        QList<QKeySequence> keys;
    };
    // The order of entries matters: the connections below address the actions by index, with 0 for
    // zoom in, 1 for zoom out and 2 for reset.
    const std::vector<Entry> entries = {
        {"ZoomInItem",
         {"Zoom &In", "&Yakınlaştır"},
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
        {"ZoomOutItem", {"Zoom &Out", "&Uzaklaştır"}, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        {"ZoomResetItem",
         {"&Actual Size (100 %)", "&Gerçek Boyut (%100)"},
         {QKeySequence(Qt::CTRL | Qt::Key_0)}},
    };
    std::vector<std::pair<QAction*, BiText>> captions;
    for (const Entry& e : entries) {
        auto* a = new QAction(&main);
        a->setObjectName(QLatin1String(e.name));
        a->setShortcuts(e.keys);
        // WindowShortcut makes the keys work anywhere in the main window, not only when the grid
        // has focus.
        a->setShortcutContext(Qt::WindowShortcut);
        diagram->addAction(a);
        captions.emplace_back(a, e.caption);
    }
    QObject::connect(captions[0].first, &QAction::triggered, grid,
                     [grid] { grid->setZoom(zoom::larger(grid->zoom())); });
    QObject::connect(captions[1].first, &QAction::triggered, grid,
                     [grid] { grid->setZoom(zoom::smaller(grid->zoom())); });
    QObject::connect(captions[2].first, &QAction::triggered, grid, [grid] { grid->setZoom(zoom::Normal); });

    auto* status = new QLabel(&main);
    status->setObjectName(QStringLiteral("GridStatusLabel"));
    main.statusBar()->addWidget(status);

    // captions is copied into the lambda, so the action–text pairs stay valid after this function
    // returns.
    const auto update = [&main, grid, status, captions] {
        const Language language = main.document().language();
        for (const auto& [action, caption] : captions) {
            action->setText(qtext(caption, language));
        }
        // At zoom::Maximum, Zoom In is disabled; at zoom::Minimum, Zoom Out is disabled. The
        // keyboard shortcuts stop along with the actions.
        captions[0].first->setEnabled(grid->zoom() < zoom::Maximum);
        captions[1].first->setEnabled(grid->zoom() > zoom::Minimum);
        status->setText(qtext(gridStatusText(grid->currentCell(), grid->zoom()), language));
    };
    update();
    // The label is the context object of every connection, so all four connections end when the
    // label is destroyed.
    QObject::connect(&main, &TMainForm::languageUpdated, status, update);
    QObject::connect(grid, &LadderGrid::zoomChanged, status, update);
    QObject::connect(grid, &LadderGrid::currentCellChanged, status, update);
    // A new or loaded project puts the current cell back to its start.
    QObject::connect(main.documentSignals(), &DocumentSignals::changed, status, update);

    // Tooltip events for a scroll area's content arrive at its viewport, so the filter is
    // installed there and not on the grid itself.
    grid->viewport()->installEventFilter(new CellTips(main));
}

} // namespace ladder
