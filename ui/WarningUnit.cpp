/*
 * Shows the list of warnings as read-only text and turns a double click on a line into
 * warningActivated with that warning's index; the file also defines the red clickable panel label.
 * The form filters its memo viewport's events, maps the double-click position to a text block
 * number, and activateLine subtracts the two heading lines before emitting. The window caption and
 * the button caption are chosen each time the window is shown, from the language callback.
 */
#include "ui/WarningUnit.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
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
    // Mouse events reach the viewport, not the QPlainTextEdit itself, so the filter is installed
    // on the viewport.
    WarningMemo->viewport()->installEventFilter(this);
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
    // Each string becomes one block, so block n is lines[n]; a string that contains a newline
    // spans several blocks and shifts every later index.
    WarningMemo->setPlainText(all.join(QLatin1Char('\n')));
}

bool TWarningForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == WarningMemo->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The block under the pointer is used: a double click on the third block gives blockNumber
        // 2, which is warning 0.
        activateLine(WarningMemo->cursorForPosition(mouse->position().toPoint()).blockNumber());
        // The event is consumed, so the editor's default double-click word selection does not
        // happen.
        return true;
    }
    return TChildForm::eventFilter(watched, event);
}

void TWarningForm::activateLine(int line) {
    // The total line and an empty line come before warning 1.
    if (line >= 2) {
        emit warningActivated(line - 2);
    }
}

void TWarningForm::showEvent(QShowEvent* event) {
    // An empty callback counts as not English, so the captions are in Turkish.
    const bool en = language_ && language_() == Language::English;
    setWindowTitle(en ? QStringLiteral("Warnings") : QStringLiteral("Uyarılar"));
    DoneButton->setText(en ? QStringLiteral("Done") : QStringLiteral("Tamam"));
    // The captions are set before the base class shows the window.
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
    // Only a left-button release on an enabled panel emits clicked; the base handler runs in every
    // case.
    if (event->button() == Qt::LeftButton && isEnabled()) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

} // namespace ladder
