/*
 * Edits the special password flags table: each row's password and two comments in one grey grid,
 * with a note on the allowed characters and a Done button. The password entry is stored on each
 * keystroke through enterSpecialPassword; the comments go through the grid's own editing. Captions
 * and grid are reloaded at construction and on each show, and any open grid entry is committed on
 * close or reject.
 */
#include "ui/PasswordFlagsUnit.h"

#include "editing/designers.h"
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

    // Column 1 holds the password, and columns 2 and 4 hold comments; lineEdit finds the entries
    // by these names below.
    PswdStringGrid = new TTableGrid(doc_, ui_, TableGrid::PasswordFlags,
                                    {{1, QStringLiteral("PasswordMaskEdit")},
                                     {2, QStringLiteral("PswdLadderCommentMaskEdit")},
                                     {4, QStringLiteral("PswdCommentMaskEdit")}},
                                    this);
    PswdStringGrid->setObjectName(QStringLiteral("PswdStringGrid"));
    PswdStringGrid->setGreyLook();
    PswdStringGrid->horizontalHeader()->setStretchLastSection(true);
    PswdStringGrid->setMinimumWidth(740);
    top->addWidget(PswdStringGrid);

    PasswordMaskEdit = PswdStringGrid->lineEdit(QStringLiteral("PasswordMaskEdit"));
    // Connected to textEdited rather than textChanged, so only typing triggers a store, and the
    // setText in the handler does not start it again.
    connect(PasswordMaskEdit, &QLineEdit::textEdited, this,
            [this](const QString& typed) { PasswordMaskEditChange(typed); });
    PswdLadderCommentMaskEdit = PswdStringGrid->lineEdit(QStringLiteral("PswdLadderCommentMaskEdit"));
    PswdCommentMaskEdit = PswdStringGrid->lineEdit(QStringLiteral("PswdCommentMaskEdit"));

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
    // Sized after the texts are set, so the window fits the captions of the current language.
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
    PswdStringGrid->refresh();
}

void TPasswordFlagsForm::PswdStringGridDblClick(int row, int column) {
    PswdStringGrid->openEditor(row, column);
}

void TPasswordFlagsForm::PasswordMaskEditChange(const QString& typed) {
    // The password is stored at every change of its entry; a refused one puts the stored one back.
    // Leaving the entry stores what it shows, which is stored already.
    const std::string shown =
        enterSpecialPassword(doc_, PswdStringGrid->currentRecord(), typed.toStdString(), ui_);
    const QString back = QString::fromStdString(shown);
    // The text is set only when it differs, so the cursor is left alone while typing is accepted.
    if (back != typed) {
        PasswordMaskEdit->setText(back);
    }
    // Refreshed so the grid's cell shows the password now stored.
    PswdStringGrid->refresh();
}

void TPasswordFlagsForm::commitEntries() {
    // Only the grid's entries need committing, since the password entry stores on every change.
    PswdStringGrid->commitEntry();
}

void TPasswordFlagsForm::showEvent(QShowEvent* event) {
    // Reloaded on each show, so the captions follow a language change made while the window was
    // hidden.
    UpdateLanguage();
    TChildForm::showEvent(event);
}

void TPasswordFlagsForm::closeEvent(QCloseEvent* event) {
    commitEntries();
    TChildForm::closeEvent(event);
}

void TPasswordFlagsForm::reject() {
    // The same commit runs on reject, so no open grid entry is lost that way.
    commitEntries();
    TChildForm::reject();
}

} // namespace ladder
