#include "ui/PasswordFlagsUnit.h"

#include "model/cell_texts.h"
#include "model/codepage.h"
#include "editing/designers.h"
#include "editing/entry_rules.h"
#include "editing/flag_grids.h"
#include "editing/text_fields.h"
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
constexpr BlockSet kPswdBlocks = BlockSet::of({block::PasswordFlagTable});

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
    if (row < 1 || row > kPasswords) {
        return;
    }
    const PasswordFlagRecord& r = doc_.project().PasswordFlagTable[static_cast<std::size_t>(row - 1)];
    switch (column) {
    case 1:
        PswdStringGrid->commitEntry();
        passwordRow_ = row;
        PswdStringGrid->openEntry(PasswordMaskEdit, row, column, QString::fromStdString(text(r.Password)));
        break;
    case 2:
        PswdStringGrid->openEntry(PswdLadderCommentMaskEdit, row, column,
                                  QString::fromStdString(text(r.LadderComment)));
        break;
    case 3:
        PswdStringGrid->commitEntry();
        if (r.ShowLadderComment != 0 || !r.LadderComment.empty()) {
            const std::int32_t shown = r.ShowLadderComment != 0 ? 0 : 1;
            doc_.edit(kPswdBlocks, [row, shown](Project& p) {
                p.PasswordFlagTable[static_cast<std::size_t>(row - 1)].ShowLadderComment = shown;
            });
            refreshGrid();
        }
        break;
    case 4:
        PswdStringGrid->openEntry(PswdCommentMaskEdit, row, column, QString::fromStdString(text(r.Comment)));
        break;
    default:
        break;
    }
}

void TPasswordFlagsForm::PasswordMaskEditChange(const QString& typed) {
    if (passwordRow_ < 1 || passwordRow_ > kPasswords) {
        return;
    }
    const std::string shown = EnterSpecialPassword(doc_, passwordRow_, typed.toStdString(), ui_);
    const QString back = QString::fromStdString(shown);
    if (back != typed) {
        PasswordMaskEdit->setText(back);
    }
    refreshGrid();
}

void TPasswordFlagsForm::leaveGridEntry(int row, int column, const QString& typed) {
    if (column == 1) {
        // The password was stored as it was typed.
        refreshGrid();
        return;
    }
    const std::string t = typed.toStdString();
    if (!cp1254::canEncode(t)) {
        ShowMessageBox(ui_, entry::notInCodePage(), MessageKind::Error);
    } else if (column == 2) {
        doc_.edit(kPswdBlocks, [row, &t](Project& p) {
            PasswordFlagRecord& r = p.PasswordFlagTable[static_cast<std::size_t>(row - 1)];
            storeLadderComment(r.LadderComment, r.ShowLadderComment, t);
        });
    } else if (column == 4) {
        doc_.edit(kPswdBlocks, [row, &t](Project& p) {
            setText(p.PasswordFlagTable[static_cast<std::size_t>(row - 1)].Comment, t);
        });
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
