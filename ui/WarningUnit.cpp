#include "ui/WarningUnit.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ladder {

TWarningForm::TWarningForm(std::function<Language()> language, QWidget* parent)
    : TChildForm(parent), language_(std::move(language)) {
    setObjectName(QStringLiteral("WarningForm"));
    WarningMemo = new QPlainTextEdit(this);
    WarningMemo->setObjectName(QStringLiteral("WarningMemo"));
    WarningMemo->setReadOnly(true);
    WarningMemo->setFont(QFont(QStringLiteral("Arial"), 10));
    WarningMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DoneButton = new QPushButton(this);
    DoneButton->setObjectName(QStringLiteral("DoneButton"));
    connect(DoneButton, &QPushButton::clicked, this, &QDialog::close); // DoneButtonClick
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WarningMemo);
    layout->addWidget(DoneButton, 0, Qt::AlignCenter);
    setFixedSize(648, 405);
}

void TWarningForm::setWarningList(const std::vector<std::string>& lines) {
    QStringList all;
    for (const std::string& l : lines) {
        all << QString::fromStdString(l);
    }
    WarningMemo->setPlainText(all.join(QLatin1Char('\n')));
}

void TWarningForm::showEvent(QShowEvent* event) {
    const bool en = language_ && language_() == Language::English;
    setWindowTitle(en ? QStringLiteral("Warnings") : QStringLiteral("Uyarılar"));
    DoneButton->setText(en ? QStringLiteral("Done") : QStringLiteral("Tamam"));
    TChildForm::showEvent(event);
}

WarningPanelLabel::WarningPanelLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("WarningPanel"));
    setFixedSize(81, 25);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::red);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void WarningPanelLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

} // namespace ladder
