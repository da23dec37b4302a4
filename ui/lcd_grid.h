#pragma once
// The grids of the menu designer and the run-time screens editor: a grid view of the core shown as
// it is, with one in-place list or text entry at a time over the cell that was double-clicked.
// The windows decide what a cell opens and which core edit stores it.

#include "editing/tables.h"

#include <QTableWidget>

#include <functional>

class QLineEdit;
class QListWidget;

namespace ladder {

class TLcdGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit TLcdGrid(const QString& objectName, QWidget* parent = nullptr);

    // Shows a grid view (first row of the widget is the title row); keeps the current cell.
    void showView(const GridView& view);
    // A list over the cell; choosing an item calls chosen(index) and closes the list.
    void openList(int row, int column, const QString& name, const QStringList& items, int current,
                  std::function<void(int)> chosen);
    // A text entry over the cell. edited runs at each keystroke (may be empty); left runs once when
    // the entry is left or Enter pressed and returns the text the cell should show afterwards.
    void openEntry(int row, int column, const QString& name, const QString& text, int maxLength,
                   const QString& inputMask, std::function<void(const QString&)> edited,
                   std::function<void(const QString&)> left);
    void closeEditor();
    QWidget* openEditorWidget() const { return open_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place(QWidget* editor, int row, int column, int height, int minWidth = 120);
    void leaveEntry();

    QWidget* open_ = nullptr;
    QListWidget* list_ = nullptr;
    QLineEdit* entry_ = nullptr;
    std::function<void(int)> chosen_;
    std::function<void(const QString&)> left_;
    bool leaving_ = false;
};

// Accepts only the characters code page 1254 holds.
class Cp1254Validator;
void setCp1254Validator(QLineEdit* edit);

} // namespace ladder
