#pragma once
// The cross reference window (every element with its use counts; every use of one element), the
// replace-operand dialog, and the text search with F3 for the next hit.

#include "editing/cross_reference.h"
#include "editing/replace_operand.h"
#include "editing/text_search.h"
#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace ladder {

class TCrossReferenceForm : public TChildForm {
    Q_OBJECT
  public:
    explicit TCrossReferenceForm(ProjectDocument& doc, QWidget* parent = nullptr);

    // The uses tab on one element; the element list when nullopt.
    void showElement(std::optional<Element> e);
    // Rebuilds both tabs from the project.
    void refresh();

    QTabWidget* tabs() const { return Tabs; }
    QTableWidget* elementGrid() const { return ElementGrid; }
    QTableWidget* useGrid() const { return UseGrid; }
    QLineEdit* filterEdit() const { return FilterEdit; }
    QCheckBox* usedOnlyCheckBox() const { return UsedOnlyCheckBox; }
    QLineEdit* elementEdit() const { return ElementEdit; }
    const std::vector<Use>& shownUses() const { return uses_; }
    // What a double click on a row of the uses tab does: the window closes and the place is asked for.
    void activateUse(int row);

  signals:
    void placeRequested(const ladder::Place& place);
    void replaceRequested(const ladder::Element& element);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void updateCaptions();
    void applyFilter();
    void fillUses();
    Language language() const { return doc_.language(); }

    ProjectDocument& doc_;
    std::optional<Element> element_;
    std::vector<Use> uses_;
    QTabWidget* Tabs;
    QLineEdit* FilterEdit;
    QCheckBox* UsedOnlyCheckBox;
    QTableWidget* ElementGrid;
    QLabel* ElementLabel;
    QLineEdit* ElementEdit;
    QTableWidget* UseGrid;
    QPushButton* ReplaceButton;
    QPushButton* DoneButton;
};

// Replace an operand: the old and the new element, the lines, contacts and coils, the parameters;
// the preview tells what will change or why it cannot.
class TReplaceOperandDialog : public QDialog {
    Q_OBJECT
  public:
    TReplaceOperandDialog(ProjectDocument& doc, std::optional<Element> from, QWidget* parent = nullptr);

    // The request the fields describe; nullopt while a name denotes no element.
    std::optional<ReplaceRequest> request() const;
    // The plan of the request (refused with a reason when the names are not elements).
    ReplacePlan plan() const;
    // Replaces as planned in one edit; false (and nothing changed) when the plan is refused.
    bool apply();

    QLineEdit* fromEdit() const { return FromEdit; }
    QLineEdit* toEdit() const { return ToEdit; }
    QSpinBox* firstLineSpin() const { return FirstLineSpin; }
    QSpinBox* lastLineSpin() const { return LastLineSpin; }
    QCheckBox* contactsCheckBox() const { return ContactsCheckBox; }
    QCheckBox* coilsCheckBox() const { return CoilsCheckBox; }
    QCheckBox* parametersCheckBox() const { return ParametersCheckBox; }
    QLabel* previewLabel() const { return PreviewLabel; }
    QListWidget* placeList() const { return PlaceList; }
    QPushButton* replaceButton() const { return ReplaceButton; }

  private:
    void updatePreview();

    ProjectDocument& doc_;
    QLineEdit* FromEdit;
    QLineEdit* ToEdit;
    QSpinBox* FirstLineSpin;
    QSpinBox* LastLineSpin;
    QCheckBox* ContactsCheckBox;
    QCheckBox* CoilsCheckBox;
    QCheckBox* ParametersCheckBox;
    QLabel* PreviewLabel;
    QListWidget* PlaceList;
    QPushButton* ReplaceButton;
};

// The commands of the cross reference, for a menu of the main window: Find Text, Replace, Cross
// Reference. The main window gives what they need of it.
struct CrossReferenceHost {
    ProjectDocument& doc;
    UserDialogs& dialogs;
    QWidget* window;
    // Shows a secondary window over the inert main window.
    std::function<void(QWidget*)> activate;
    // Leads to a place: the grid cell, or the window on its row.
    std::function<void(const Place&)> goTo;
    // The element of the grid's current cell, if it holds one.
    std::function<std::optional<Element>()> currentElement;
    // Adds an entry with its captions to a menu.
    std::function<QAction*(QMenu*, const char* name, const char* en, const char* tr)> addItem;
};

class CrossReferenceActions : public QObject {
    Q_OBJECT
  public:
    explicit CrossReferenceActions(CrossReferenceHost host, QObject* parent = nullptr);

    // "Find Text...", "Replace Operand...", "Cross Reference..." at the end of the menu.
    void addCrossReferenceActions(QMenu* menu);

    TCrossReferenceForm* form() const { return form_; }

    // Find Text: asks for the text and goes to its first place.
    void findText();
    // F3 after Find Text: the next place, wrapping; false when the last search was not for text.
    bool findNextText();
    // A contact or coil search takes F3 back.
    void stopTextSearch() { textSearch_.reset(); }
    bool textSearchActive() const { return textSearch_.has_value(); }

    // The window on one element or on the element list; the grid's pop-up opens it on the
    // element of the current cell.
    void showCrossReference(std::optional<Element> e);
    void showCrossReferenceOfCurrentCell() {
        showCrossReference(host_.currentElement ? host_.currentElement() : std::nullopt);
    }
    // The replace dialog, modal; true when something was replaced.
    bool replaceOperandDialog(std::optional<Element> from);

  private:
    void goToHit();

    CrossReferenceHost host_;
    TCrossReferenceForm* form_;
    struct TextSearch {
        std::string text;
        int index = -1;
    };
    std::optional<TextSearch> textSearch_;
};

} // namespace ladder
