#include "ui/PasswordFlagsUnit.h"

#include "editing/designers.h"
#include "editing/flag_grids.h"
#include "editing/tables.h"
#include "ui/table_form.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ladder {
namespace {

constexpr int kPasswords = 4;
constexpr TableGrid kGrid = TableGrid::PasswordFlags;

QLineEdit* hiddenEntry(QWidget* parent, const QString& name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->hide();
    return e;
}

} // namespace

TPasswordFlagsForm::TPasswordFlagsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TChildForm(parent), doc_(doc), ui_(ui) {
    setObjectName(QStringLiteral("PasswordFlagsForm"));
    auto* top = new QVBoxLayout(this);
    PswdLabel = new QLabel(this);
    PswdLabel->setObjectName(QStringLiteral("PswdLabel"));
    PswdLabel->setAlignment(Qt::AlignCenter);
    QFont heading = PswdLabel->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    PswdLabel->setFont(heading);
    top->addWidget(PswdLabel);

    PswdStringGrid = new TNoteGrid(kPasswords, 5, this);
    PswdStringGrid->setObjectName(QStringLiteral("PswdStringGrid"));
    PswdStringGrid->setColumnWidth(0, 60);
    PswdStringGrid->setColumnWidth(1, 80);
    PswdStringGrid->setColumnWidth(2, 200);
    PswdStringGrid->setColumnWidth(3, 50);
    PswdStringGrid->setColumnWidth(4, 330);
    PswdStringGrid->horizontalHeader()->setStretchLastSection(true);
    PswdStringGrid->setMinimumWidth(740);
    PswdStringGrid->setMinimumHeight(PswdStringGrid->horizontalHeader()->sizeHint().height() +
                                     kPasswords * PswdStringGrid->verticalHeader()->defaultSectionSize() + 4);
    PswdStringGrid->onLeave = [this](int row, int column, const QString& text) {
        leaveGridEntry(row, column, text);
    };
    connect(PswdStringGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { PswdStringGridDblClick(row + 1, column); });
    top->addWidget(PswdStringGrid);

    PasswordMaskEdit = hiddenEntry(this, QStringLiteral("PasswordMaskEdit"), 4);
    connect(PasswordMaskEdit, &QLineEdit::textEdited, this,
            [this](const QString& typed) { PasswordMaskEditChange(typed); });
    PswdLadderCommentMaskEdit = hiddenEntry(this, QStringLiteral("PswdLadderCommentMaskEdit"), 20);
    PswdCommentMaskEdit = hiddenEntry(this, QStringLiteral("PswdCommentMaskEdit"), 45);

    PasswordLabel = new QLabel(this);
    PasswordLabel->setObjectName(QStringLiteral("PasswordLabel"));
    top->addWidget(PasswordLabel);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    DoneButton = new QPushButton(this);
    DoneButton->setObjectName(QStringLiteral("DoneButton"));
    connect(DoneButton, &QPushButton::clicked, this, [this] { close(); });
    bottom->addWidget(DoneButton);
    top->addLayout(bottom);
    top->addStretch();

    UpdateLanguage();
    adjustSize();
}

void TPasswordFlagsForm::UpdateLanguage() {
    const Language lang = doc_.language();
    const QString title =
        qtext({"Settings for Special Password Flags", "Özel Şifre Kontakları için Ayarlar"}, lang);
    setWindowTitle(title);
    PswdLabel->setText(title);
    DoneButton->setText(qtext({"Done", "Tamam"}, lang));
    PasswordLabel->setText(qtext({"Note: You can use 0...9,A,B,C,D,E,F characters in a password.",
                                  "Not: Şifrede 0...9,A,B,C,D,E,F rakam ve harfleri kullanabilirsiniz."},
                                 lang));
    refreshGrid();
}

void TPasswordFlagsForm::refreshGrid() {
    PswdStringGrid->showView(passwordFlagsGridView(doc_.project(), doc_.language()));
}

void TPasswordFlagsForm::PswdStringGridDblClick(int row, int column) {
    const CellEditor editor = cellEditor(doc_.project(), kGrid, row, column, doc_.language());
    if (editor.kind == CellEditorKind::Toggle) {
        PswdStringGrid->commitEntry();
        showEditResult(ui_, applyCellEdit(doc_, kGrid, row, column, "toggle"));
        refreshGrid();
    } else if (editor.kind == CellEditorKind::Text) {
        QLineEdit* entry = column == 1   ? PasswordMaskEdit
                           : column == 2 ? PswdLadderCommentMaskEdit
                                         : PswdCommentMaskEdit;
        if (entry == PasswordMaskEdit) {
            PswdStringGrid->commitEntry();
            passwordRow_ = row;
        }
        entry->setMaxLength(editor.maxLength);
        PswdStringGrid->openEntry(entry, row, column, QString::fromStdString(editor.startText));
    }
}

void TPasswordFlagsForm::PasswordMaskEditChange(const QString& typed) {
    // The password is stored at every change of its entry; a refused one puts the stored one back.
    const std::string shown = enterSpecialPassword(doc_, passwordRow_, typed.toStdString(), ui_);
    const QString back = QString::fromStdString(shown);
    if (back != typed) {
        PasswordMaskEdit->setText(back);
    }
    refreshGrid();
}

void TPasswordFlagsForm::leaveGridEntry(int row, int column, const QString& typed) {
    if (column != 1) { // the password was stored as it was typed
        showEditResult(ui_, applyCellEdit(doc_, kGrid, row, column, typed.toStdString()));
    }
    refreshGrid();
}

void TPasswordFlagsForm::commitEntries() {
    PswdStringGrid->commitEntry();
}

void TPasswordFlagsForm::showEvent(QShowEvent* event) {
    UpdateLanguage();
    TChildForm::showEvent(event);
}

void TPasswordFlagsForm::closeEvent(QCloseEvent* event) {
    commitEntries();
    TChildForm::closeEvent(event);
}

void TPasswordFlagsForm::reject() {
    commitEntries();
    TChildForm::reject();
}

} // namespace ladder
