/*
 * Builds the printing window from two parts. One is a two-column group of check boxes, one per
 * PrintDocument, with the start and end ladder lines beneath the landscape column. The other is a
 * bottom row with the printer name and the Setup, Print and Cancel buttons. The two line edits are
 * checked when focus leaves them or when Return is pressed, and they keep PrintStartLine no
 * greater than PrintEndLine. Each time the window is shown it chooses a PDF file if no printer is
 * installed, and it re-reads the captions and the lines. Print packs the choices into a
 * PrintRequest for printDocuments and closes the window unless printing failed.
 */
#include "ui/PrintDocUnit.h"

#include "editing/entry_rules.h"
#include "ui/laddermain.h"
#include "ui/table_form.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ladder {
namespace {

// Documents whose index is below Timers go in the portrait column; Timers and every document after
// it go in the landscape column.
constexpr int kFirstLandscape = static_cast<int>(PrintDocument::Timers);

QPushButton* button(QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLabel* label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit* lineEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // The fixed width fits the three-digit, zero-padded numbers that showLines writes.
    e->setInputMask(qtInputMask("!999;0;0"));
    e->setFixedWidth(48);
    return e;
}

} // namespace

TPrintDocForm::TPrintDocForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TChildForm(parent), doc_(doc), ui_(ui) {
    setObjectName(QStringLiteral("PrintDocForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* top = new QVBoxLayout(this);
    PrintGroupBox = new QGroupBox(this);
    PrintGroupBox->setObjectName(QStringLiteral("PrintGroupBox"));
    top->addWidget(PrintGroupBox);
    auto* columns = new QGridLayout(PrintGroupBox);
    columns->setVerticalSpacing(0);
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(1, 1);
    for (int i = 0; i < kPrintDocumentCount; ++i) {
        auto* box = new QCheckBox(PrintGroupBox);
        box->setObjectName(QLatin1String(printDocumentInfo(static_cast<PrintDocument>(i)).checkBoxName));
        checkBoxes_[static_cast<std::size_t>(i)] = box;
        // A landscape box is placed at row i - kFirstLandscape, so the landscape column starts at
        // row 0 beside the first portrait box.
        if (i < kFirstLandscape) {
            columns->addWidget(box, i, 0);
        } else {
            columns->addWidget(box, i - kFirstLandscape, 1);
        }
    }
    // The diagram's lines, under the landscape column.
    auto* lines = new QHBoxLayout;
    StartRowLabel = label(PrintGroupBox, "StartRowLabel");
    StartLineMaskEdit = lineEdit(PrintGroupBox, "StartLineMaskEdit");
    EndRowLabel = label(PrintGroupBox, "EndRowLabel");
    EndLineMaskEdit = lineEdit(PrintGroupBox, "EndLineMaskEdit");
    lines->addWidget(StartRowLabel);
    lines->addWidget(StartLineMaskEdit);
    lines->addSpacing(16);
    lines->addWidget(EndRowLabel);
    lines->addWidget(EndLineMaskEdit);
    lines->addStretch();
    // The landscape boxes fill rows 0 to kPrintDocumentCount - kFirstLandscape - 1. The +1
    // therefore leaves one empty row between them and the line edits.
    columns->addLayout(lines, kPrintDocumentCount - kFirstLandscape + 1, 1);
    // A typed line is taken in two ways: by Return here, and by focus-out through eventFilter. In
    // both cases the matching Exit method checks it and either stores it or refuses it.
    for (QLineEdit* e : {StartLineMaskEdit, EndLineMaskEdit}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this, e] {
            if (e == StartLineMaskEdit) {
                StartLineMaskEditExit();
            } else {
                EndLineMaskEditExit();
            }
        });
    }
    // toggled fires only on a change, so the initial enabled state is set by the explicit call at
    // the end of the constructor.
    connect(checkBox(PrintDocument::LadderDiagram), &QCheckBox::toggled, this,
            &TPrintDocForm::LadderDiagramCheckBoxClick);

    auto* bottom = new QHBoxLayout;
    PrinterNameLabel = label(this, "PrinterNameLabel");
    PrinterNameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PrinterSetUpButton = button(this, "PrinterSetUpButton");
    PrintButton = button(this, "PrintButton");
    CancelButton = button(this, "CancelButton");
    bottom->addWidget(PrinterNameLabel, 1);
    bottom->addWidget(PrinterSetUpButton);
    bottom->addWidget(PrintButton);
    bottom->addWidget(CancelButton);
    top->addLayout(bottom);
    connect(PrinterSetUpButton, &QPushButton::clicked, this, &TPrintDocForm::PrinterSetUpButtonClick);
    connect(PrintButton, &QPushButton::clicked, this, &TPrintDocForm::PrintButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });

    UpdateCaptions();
    LadderDiagramCheckBoxClick();
    showLines();
    fitSize();
}

void TPrintDocForm::fitSize() {
    // The classic size, or more where this desktop's font needs it for the captions.
    setFixedSize(QSize(685, 490).expandedTo(sizeHint()));
}

// For PDF output, the label shows the target file with native separators and a "PDF: " prefix
// instead of a printer name.
QString TPrintDocForm::printerName() const {
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        return QStringLiteral("PDF: ") + QDir::toNativeSeparators(printer_.outputFileName());
    }
    return printer_.printerName();
}

// Runs only when no printer is installed at all.
void TPrintDocForm::choosePdfWhenNoPrinter() {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        return;
    }
    // A file chosen in the printer set-up stays.
    if (!printer_.outputFileName().isEmpty() && printer_.outputFileName() != autoPdf_) {
        return;
    }
    // Example: the work file /data/plant.lad gives /data/plant.pdf. completeBaseName drops only
    // the last suffix, so a.b.lad gives a.b.pdf. A document without a file name uses Ladder.pdf in
    // the home folder.
    const QString work = QString::fromStdString(doc_.fileName());
    QString pdf;
    if (work.isEmpty()) {
        pdf = QDir(QDir::homePath()).filePath(QStringLiteral("Ladder.pdf"));
    } else {
        const QFileInfo info(work);
        pdf = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    }
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(pdf);
    autoPdf_ = pdf;
}

void TPrintDocForm::UpdateCaptions() {
    const Language lang = doc_.language();
    const auto t = [lang](const BiText& b) { return qtext(b, lang); };
    setWindowTitle(t({"Print", "Yazdır"}));
    PrintButton->setText(t({"Print", "Yazdır"}));
    CancelButton->setText(t({"Cancel", "İptal"}));
    PrinterSetUpButton->setText(t({"Printer Setup", "Yazıcı Ayarları"}));
    PrintGroupBox->setTitle(
        t({" Portrait Prints: -------------------------------------------------------------- Landscape "
           "Prints: ",
           " Dikey Çıktılar: --------------------------------------------------------------- Yatay Çıktılar: "
           " "}));
    StartRowLabel->setText(t({"Start Row:", "Başlangıç:"}));
    EndRowLabel->setText(t({"End Row:", "Bitiş:"}));
    for (int i = 0; i < kPrintDocumentCount; ++i) {
        checkBoxes_[static_cast<std::size_t>(i)]->setText(
            t(printDocumentInfo(static_cast<PrintDocument>(i)).caption));
    }
    // Must run after any printer or PDF change, so that the label shows the current target.
    PrinterNameLabel->setText(t({"Selected Printer: ", "Seçilen Yazıcı: "}) + printerName());
}

// Order matters: the PDF choice comes first so that UpdateCaptions shows it, and fitSize comes
// last so that it measures the new captions.
void TPrintDocForm::FormActivate() {
    choosePdfWhenNoPrinter();
    UpdateCaptions();
    showLines();
    fitSize();
}

void TPrintDocForm::showEvent(QShowEvent* event) {
    FormActivate();
    TChildForm::showEvent(event);
}

void TPrintDocForm::LadderDiagramCheckBoxClick() {
    // The line edits and their labels matter only for the ladder diagram, so they are disabled
    // while that box is unchecked.
    const bool on = checkBox(PrintDocument::LadderDiagram)->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{StartLineMaskEdit, EndLineMaskEdit, StartRowLabel, EndRowLabel}) {
        w->setEnabled(on);
    }
}

void TPrintDocForm::showLines() {
    StartLineMaskEdit->setText(QString::number(PrintStartLine).rightJustified(3, QLatin1Char('0')));
    EndLineMaskEdit->setText(QString::number(PrintEndLine).rightJustified(3, QLatin1Char('0')));
}

int TPrintDocForm::typedLine(const QLineEdit* edit) {
    // maskedValue may give no value. Any value outside 1..kLadderLines is mapped to -1, which is
    // the single rejection signal for both Exit methods.
    const auto n = entry::maskedValue(enteredText(edit).toStdString());
    return n && *n >= 1 && *n <= kLadderLines ? static_cast<int>(*n) : -1;
}

void TPrintDocForm::refuse(QLineEdit* edit) {
    // Back into the edit once the focus change that left it is over; no message.
    QTimer::singleShot(0, edit, [edit] {
        edit->setFocus();
        edit->selectAll();
    });
}

bool TPrintDocForm::StartLineMaskEditExit() {
    const int n = typedLine(StartLineMaskEdit);
    if (n < 0) {
        refuse(StartLineMaskEdit);
        return false;
    }
    PrintStartLine = n;
    PrintEndLine = std::max(PrintEndLine, n);
    showLines();
    return true;
}

bool TPrintDocForm::EndLineMaskEditExit() {
    const int n = typedLine(EndLineMaskEdit);
    if (n < 0) {
        refuse(EndLineMaskEdit);
        return false;
    }
    PrintEndLine = n;
    PrintStartLine = std::min(PrintStartLine, n);
    showLines();
    return true;
}

bool TPrintDocForm::eventFilter(QObject* watched, QEvent* event) {
    // Focus-out is ignored while the window is hidden, so closing or hiding it does not validate
    // or refuse a half-typed line. The event is always passed on and never consumed.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == StartLineMaskEdit) {
            StartLineMaskEditExit();
        } else if (watched == EndLineMaskEdit) {
            EndLineMaskEditExit();
        }
    }
    return TChildForm::eventFilter(watched, event);
}

void TPrintDocForm::PrinterSetUpButtonClick() {
    QPrintDialog dialog(&printer_, this);
    if (dialog.exec() == QDialog::Accepted) {
        // Captions are refreshed only on Accept, so that the printer label shows the newly chosen
        // printer.
        UpdateCaptions();
    }
}

void TPrintDocForm::PrintButtonClick() {
    PrintRequest request;
    request.project = &doc_.project();
    request.language = doc_.language();
    for (int i = 0; i < kPrintDocumentCount; ++i) {
        request.selected[static_cast<std::size_t>(i)] = checkBoxes_[static_cast<std::size_t>(i)]->isChecked();
    }
    request.startLine = PrintStartLine;
    request.endLine = PrintEndLine;
    // The caption comes from the installed caption source if there is one, then from the parent
    // window's title, and otherwise is empty.
    request.caption = caption_                    ? caption_()
                      : parentWidget() != nullptr ? parentWidget()->windowTitle()
                                                  : QString();
    request.today = today_;
    // The request points into the document's project, which printDocuments uses during this call.
    const PrintOutcome outcome = printDocuments(printer_, request);
    if (outcome.status == PrintOutcome::Status::Failed) {
        // On failure the message names the PDF file or the printer. The destination is appended to
        // both the English and the Turkish text, and the window stays open.
        const std::string where = (printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName()
                                                                                  : printer_.printerName())
                                      .toStdString();
        const BiText& failed = Message(NamedMessage::PrintingFailed);
        ShowMessageBox(ui_, {failed.en + where, failed.tr + where}, MessageKind::Error);
        return;
    }
    // Any outcome other than Failed closes the window.
    close();
}

TPrintDocForm* installPrintDocForm(TMainForm& main) {
    auto* form = new TPrintDocForm(main.document(), main.dialogs(), &main);
    // The lambda captures the main window by reference. That is sound here because the form is a
    // child of that window and is destroyed with it.
    form->setCaptionSource([&main] { return main.windowTitle(); });
    main.registerChildForm(ChildForm::Printing, form);
    return form;
}

} // namespace ladder
