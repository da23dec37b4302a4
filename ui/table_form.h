#pragma once
// The parameter table windows' common parts: a grid that shows one table as the core describes it,
// with the in-place editors a double click opens, and the window around one or more such grids
// with its title line and "Done" button. The grids hold no table rules: they show gridView and
// commit through applyCellEdit.

#include "editing/grids.h"
#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"

#include <QTableWidget>

#include <map>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QValidator;
class QVBoxLayout;

namespace ladder {

// The one grid widget of the windows: shows a grid of the core as it is, opens the editor the
// core names for a double-clicked cell over it (a list, a masked or text entry, or a toggle at
// once) and commits through the core. Rows and columns are counted as the core counts them: row 1
// is the first record, column 0 the name column.
class TTableGrid : public QTableWidget {
    Q_OBJECT
  public:
    // editorNames: object names of the in-place editors by column; unnamed columns get
    // "ValueMaskEdit", "ListBox", "LadderCommentMaskEdit" or "CommentMaskEdit".
    TTableGrid(ProjectDocument& doc, UserDialogs& ui, GridRef grid, std::map<int, QString> editorNames,
               QWidget* parent = nullptr);

    const GridRef& grid() const { return grid_; }
    // The object name of the second list a column's list may open (see CellEditor::followUpAt).
    void setFollowUpEditorName(int column, const QString& name);
    // Another page of a designer (a level, a screen, a machine, an alarm): the open entry is
    // committed and the grid refilled.
    void setGrid(const GridRef& grid);
    void refresh();
    // Fits the window-fitted columns (width 0 in the view) to their texts.
    void fitColumns();
    int fittedWidth() const;

    // The double click on a cell: opens what the cell's editor names.
    void openEditor(int row, int column);
    // Commits an open masked or text entry (once per opening); a list stores nothing here.
    void commitEntry();
    // Closes any editor without storing.
    void dropEntry();
    bool entryOpen() const { return open_.widget != nullptr; }

    int currentRecord() const { return currentRow() + 1; }
    void showRecord(int row);

    // The designers' grey look: rows grey 240 and 248 by turns, the name column grey 224 (or the
    // rows' grey with zebraNames), the header grey.
    void setGreyLook(bool zebraNames = false);
    // The in-place entries and lists by object name, made on first use, so that a window can
    // reach them before any opens.
    QLineEdit* lineEdit(const QString& name);
    QListWidget* listBox(const QString& name);
    // The editor open over a cell, or nullptr.
    QWidget* openEditorWidget() const { return open_.widget; }
    // Chooses entry `position` of the open list, as a click on it does; -1 chooses nothing.
    void commitList(int position);

  signals:
    void recordSelected(int row);
    void committed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString editorName(int column, CellEditorKind kind) const;
    void place(QWidget* editor, int row, int column, int height);
    QColor greyBackground(int row, int column) const;
    void openList(int row, int column, const QString& name, const std::vector<std::string>& items,
                  int current);
    void storeWhileTyping(QLineEdit* entry);
    EditResult apply(int row, int column, const std::string& input);
    void finish(const EditResult& result);

    ProjectDocument& doc_;
    UserDialogs& ui_;
    GridRef grid_;
    std::map<int, QString> editorNames_;
    std::map<int, QString> followUpNames_;
    std::map<QString, QWidget*> editors_;
    QValidator* codePage_ = nullptr;
    struct OpenEntry {
        QWidget* widget = nullptr;
        int row = 0;
        int column = 0;
        CellEditorKind kind = CellEditorKind::None;
        CellEditor editor;
        std::string chosen; // a second list's input starts with the first list's position: "2 "
    } open_;
    std::vector<int> viewWidths_;
    bool greyLook_ = false;
    bool zebraNames_ = false;
};

// A parameter table window: title label, content, "Done".
class TTableForm : public TChildForm {
    Q_OBJECT
  public:
    TTableForm(ProjectDocument& doc, UserDialogs& ui, const QString& objectName, QWidget* parent = nullptr);

    ProjectDocument& document() { return doc_; }
    UserDialogs& dialogs() { return ui_; }
    const std::vector<TTableGrid*>& grids() const { return grids_; }
    TTableGrid* grid(int index = 0) const { return grids_.at(static_cast<std::size_t>(index)); }

    // The main window's request when it opens the window: a record to make current, or -1.
    virtual void takeRequest(int row);
    // Captions in the project's language and every grid refilled.
    virtual void UpdateLanguage();
    Language language() const { return doc_.language(); }

  protected:
    // Makes a grid of the window (the caller places it in content() or a tab).
    TTableGrid* addGrid(TableGrid grid, const QString& name, std::map<int, QString> editorNames = {});
    QVBoxLayout* content() const { return content_; }
    QLabel* addLine(const QString& name, const BiText& text = {});
    // A control whose caption follows the language: a label, a button or a group box.
    void setCaption(QWidget* control, const BiText& text);
    void setTitle(const BiText& title);
    void fitWidth();
    // Runs after every commit of any grid (equation lines, descriptions).
    virtual void afterCommit() {}
    // The last word before the window goes away (the entry is committed by then).
    virtual void beforeClose() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    QLabel* TitleLabel = nullptr;
    QPushButton* DoneButton = nullptr;

  private:
    ProjectDocument& doc_;
    UserDialogs& ui_;
    BiText title_;
    std::vector<std::pair<QWidget*, BiText>> captions_;
    QVBoxLayout* content_ = nullptr;
    std::vector<TTableGrid*> grids_;
    bool closing_ = false;
};

// The width of a grid column: a view width > 0 is the classic width, widened where the texts would
// not fit; <= 0 fits the column to its texts plus -width pixels (0: the usual margin). Text widths
// are measured in the grid's fonts; headerTextWidth < 0 when the column has no header text.
int fittedColumnWidth(int viewWidth, int headerTextWidth, int longestTextWidth);

// A text in a language, for a caption.
QString qtext(const BiText& text, Language language);
// The Qt input mask of an entry mask as the core gives it ("!9.99;0;0" -> "0.00;0"): the mask's
// last field names the character shown in blank positions ("0" there shows blanks as 0; a blank
// otherwise).
QString qtInputMask(const std::string& mask);
// What an entry holds as the user sees it: a masked entry with every position, blanks included,
// for the core reads each blank as the digit 0 (the entry's text() would leave blanks out, so
// "25_" would read 25 instead of 250); any other entry its typed text.
QString enteredText(const QLineEdit* entry);
// Lets an entry take only the characters code page 1254 holds (what the device can show and the
// work file store).
void setCp1254Validator(QLineEdit* edit);

} // namespace ladder
