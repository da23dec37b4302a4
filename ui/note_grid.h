#pragma once
// The grid the small designer windows share: a name column, then the contact's own columns, and
// the ladder comment, LC flag and comment of each contact. The cells' texts and colours come
// from the window; the grid places one overlay entry at a time over a cell and tells the window
// when the entry is left, once per opening. A message box taking the focus is not leaving it.

#include "editing/tables.h"

#include <QLineEdit>
#include <QTableWidget>

#include <functional>

namespace ladder {

class TNoteGrid : public QTableWidget {
    Q_OBJECT
  public:
    TNoteGrid(int rows, int columns, QWidget* parent = nullptr);

    // Sets one cell: text, red or black text, the zebra and name-column backgrounds.
    void setCell(int row, int column, const QString& text, bool red);
    // The view's column titles and every cell of its records, red where the view says so.
    void showView(const GridView& view);

    // Opens `entry` over the cell of record `row` (1-based) with the given text.
    void openEntry(QLineEdit* entry, int row, int column, const QString& text);
    // Leaves the open entry: onLeave runs once with the record, column and text it was opened on.
    void commitEntry();
    bool entryOpen() const { return open_ != nullptr; }

    std::function<void(int row, int column, const QString& text)> onLeave;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* open_ = nullptr;
    int row_ = 0;
    int column_ = 0;
};

} // namespace ladder
