#pragma once
// The printing window: which documents to print, the ladder lines, the printer. The drawing itself
// is print_documents'; the window gathers the choice, runs the print and reports a failure.

#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"
#include "ui/print_documents.h"

#include <QPrinter>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ladder {

class TMainForm;

class TPrintDocForm : public TChildForm {
    Q_OBJECT
  public:
    TPrintDocForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    // The main window's caption (page frame and job title); the parent's title when not set.
    void setCaptionSource(std::function<QString()> caption) { caption_ = std::move(caption); }
    // The date printed on the pages; the PC's date when not set.
    void setClock(std::function<QDate()> today) { today_ = std::move(today); }

    QPrinter& printer() { return printer_; }
    QCheckBox* checkBox(PrintDocument document) const {
        return checkBoxes_[static_cast<std::size_t>(document)];
    }
    int PrintStartLine = 1;
    int PrintEndLine = kLadderLines;

    void FormActivate();
    void UpdateCaptions();
    void LadderDiagramCheckBoxClick();
    // Each answers whether the typed line was taken; a refused one keeps the focus in its edit.
    bool StartLineMaskEditExit();
    bool EndLineMaskEditExit();
    void PrinterSetUpButtonClick();
    void PrintButtonClick();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Without an installed printer: a PDF file beside the work file, or in the home folder.
    void choosePdfWhenNoPrinter();
    // The number in an edit, blanks as 0; -1 when it is not 1..256.
    static int typedLine(const QLineEdit* edit);
    void showLines();
    void fitSize();
    void refuse(QLineEdit* edit);
    QString printerName() const;

    ProjectDocument& doc_;
    UserDialogs& ui_;
    std::function<QString()> caption_;
    std::function<QDate()> today_;
    QPrinter printer_{QPrinter::HighResolution};
    QString autoPdf_; // the PDF file chosen for want of a printer

    std::array<QCheckBox*, kPrintDocumentCount> checkBoxes_{};
    QGroupBox* PrintGroupBox = nullptr;
    QLineEdit* StartLineMaskEdit = nullptr;
    QLineEdit* EndLineMaskEdit = nullptr;
    QLabel* StartRowLabel = nullptr;
    QLabel* EndRowLabel = nullptr;
    QLabel* PrinterNameLabel = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* PrinterSetUpButton = nullptr;
};

// Makes the printing window and hangs it on File > Print.
TPrintDocForm* installPrintDocForm(TMainForm& main);

} // namespace ladder
