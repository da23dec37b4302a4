/*
 * Builds a dialog from bilingual texts, each picked once in the given language: a word-wrapped
 * heading, a read-only text box with one line per entry, and a Close button that accepts the
 * dialog. The texts are set only at construction. showDifferenceList shows it as a modeless window
 * that deletes itself when closed.
 */
#include "ui/difference_list.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ladder {

DifferenceListForm::DifferenceListForm(const BiText& title, const BiText& heading, std::vector<BiText> lines,
                                       Language language, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DifferenceListForm"));
    setWindowTitle(QString::fromStdString(title.in(language)));
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(QString::fromStdString(heading.in(language)), this);
    heading_->setObjectName(QStringLiteral("DifferenceHeadingLabel"));
    heading_->setWordWrap(true);
    layout->addWidget(heading_);
    lines_ = new QPlainTextEdit(this);
    lines_->setObjectName(QStringLiteral("DifferenceLinesEdit"));
    lines_->setReadOnly(true);
    // Without wrapping, each entry stays on one text line, so shownText() gives back one line per
    // entry; long lines scroll sideways.
    lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QString text;
    for (const BiText& line : lines) {
        // Every entry ends with a newline, so the entries "a" and "b" give "a\nb\n".
        text += QString::fromStdString(line.in(language)) + QLatin1Char('\n');
    }
    lines_->setPlainText(text);
    layout->addWidget(lines_);
    auto* box = new QDialogButtonBox(this);
    QPushButton* close =
        box->addButton(language == Language::English ? QStringLiteral("&Close") : QStringLiteral("&Kapat"),
                       QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("DifferenceCloseButton"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
    resize(720, 420);
}

QString DifferenceListForm::shownText() const {
    return lines_->toPlainText();
}

DifferenceListForm* showDifferenceList(QWidget* parent, const BiText& title, const BiText& heading,
                                       std::vector<BiText> lines, Language language) {
    auto* form = new DifferenceListForm(title, heading, std::move(lines), language, parent);
    // Because of WA_DeleteOnClose, the returned pointer is valid only until the window is closed.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

} // namespace ladder
