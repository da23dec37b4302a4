/*
 * Shows the program's modal messages and text prompts in the project's language.
 * messageKindPicture draws the icon for a message kind. prepare fills the title, picture, text and
 * two buttons from a request, then sizes the window with fitTo against the screen's work area.
 * showMessage runs prepare and then the modal loop, and it returns true only when the dialog was
 * accepted, which is the first button. askText uses a separate input dialog with the same
 * translated OK and Cancel captions. The language is read from the stored callback each time, with
 * Turkish when no callback was given.
 */
#include "ui/LadderMessage.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace ladder {

QPixmap messageKindPicture(MessageKind kind, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Two pixels of margin on each side keep antialiased edges inside the pixmap; for size 40 the
    // shape spans 36 pixels starting at (2,2).
    const QRectF r(2, 2, size - 4, size - 4);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // Integer division sets the glyph size, for example 40 * 2 / 3 = 26 pixels.
    f.setPixelSize(size * 2 / 3);
    p.setFont(f);
    switch (kind) {
    case MessageKind::Warning: {
        QPainterPath tri;
        tri.moveTo(r.center().x(), r.top());
        tri.lineTo(r.right(), r.bottom());
        tri.lineTo(r.left(), r.bottom());
        tri.closeSubpath();
        p.fillPath(tri, QColor(0xF0, 0xC0, 0x00));
        p.setPen(Qt::black);
        // The text box is shifted down by an eighth of the size (5 pixels at 40), so the mark sits
        // in the wider lower part of the triangle.
        p.drawText(r.adjusted(0, size / 8.0, 0, 0), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case MessageKind::Error:
        p.setBrush(QColor(0xD0, 0x20, 0x20));
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
        p.setPen(QPen(Qt::white, size / 10.0));
        // Each stroke is inset a quarter of the size from the corners of the square; the second
        // line mirrors the first.
        p.drawLine(r.topLeft() + QPointF(size / 4.0, size / 4.0),
                   r.bottomRight() - QPointF(size / 4.0, size / 4.0));
        p.drawLine(r.topRight() + QPointF(-size / 4.0, size / 4.0),
                   r.bottomLeft() + QPointF(size / 4.0, -size / 4.0));
        break;
    case MessageKind::Information:
        p.setBrush(QColor(0x20, 0x60, 0xD0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("i"));
        break;
    }
    return pm;
}

TLadderInformationForm::TLadderInformationForm(std::function<Language()> language, QWidget* parent)
    : QDialog(parent), language_(std::move(language)) {
    setObjectName(QStringLiteral("LadderInformationForm"));
    setModal(true);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("KindImage"));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("MessageLabel"));
    text_->setWordWrap(true);
    text_->setMinimumWidth(kNarrowestText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    first_ = new QPushButton(this);
    first_->setObjectName(QStringLiteral("FirstButton"));
    second_ = new QPushButton(this);
    second_->setObjectName(QStringLiteral("SecondButton"));
    connect(first_, &QPushButton::clicked, this, &QDialog::accept);
    connect(second_, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(picture_, 0, Qt::AlignTop);
    top->addWidget(text_, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(first_);
    buttonRow->addWidget(second_);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttonRow);
}

void TLadderInformationForm::prepare(const MessageRequest& request) {
    const Language lang = language_ ? language_() : Language::Turkish;
    const auto caption = [lang](int button) {
        return QString::fromStdString(buttonCaption(button).in(lang));
    };
    setWindowTitle(QString::fromStdString(messageKindTitle(request.kind).in(lang)));
    picture_->setPixmap(messageKindPicture(request.kind, 40));
    text_->setText(QString::fromStdString(request.text.in(lang)));
    // The first button is OK or Yes, the second No or Cancel.
    const int firstBit = request.buttons & buttons::Yes ? buttons::Yes : buttons::OK;
    const int secondBit = request.buttons & buttons::No
                              ? buttons::No
                              : (request.buttons & buttons::Cancel ? buttons::Cancel : 0);
    first_->setText(caption(firstBit));
    second_->setVisible(secondBit != 0);
    if (secondBit != 0) {
        second_->setText(caption(secondBit));
    }
    // The second button can be the default only while it is shown; otherwise the first button
    // takes the default and the focus.
    QPushButton* focus = request.defaultButton == DefaultButton::Second && secondBit != 0 ? second_ : first_;
    first_->setDefault(focus == first_);
    second_->setDefault(focus == second_);
    focus->setFocus();
    // The parent's screen sets the work area; if no screen is found, 1024x768 is assumed.
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    fitTo(screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
}

void TLadderInformationForm::fitTo(const QRect& workArea) {
    // Everything around the text: the picture, the buttons, margins and the window frame.
    const int frame = 40;
    // Room kept beside the text: picture width, three spacings, the frame allowance and 24 more.
    // With a 40-pixel picture and a spacing of 6, that is 40+18+40+24 = 122.
    const int besideText = picture_->sizeHint().width() + 3 * layout()->spacing() + frame + 24;
    const int belowText = first_->sizeHint().height() + 3 * layout()->spacing() + frame + 24;
    // The text keeps its 360-pixel floor even on a narrow work area; tallest is held at 1 or more.
    const int widest = std::max(kNarrowestText, workArea.width() - besideText);
    const int tallest = std::max(1, workArea.height() - belowText);
    // A long text first grows the box in width, until its lines are no taller than about half
    // the text's width, then in height up to the work area.
    int width = kNarrowestText;
    // The label is reused between messages, so its minimum height is cleared before measuring and
    // the last message's height is not carried over.
    text_->setMinimumHeight(0);
    text_->setFixedWidth(width);
    // The width grows in steps of 40. For example, a text 300 pixels tall at 360 wide grows
    // through 400, 440 and 480; if it is 200 tall at 520, that is at most half the width, so the
    // loop stops there. It never passes widest.
    while (width < widest &&
           (text_->heightForWidth(width) > width / 2 || text_->heightForWidth(width) > tallest)) {
        width = std::min(widest, width + 40);
    }
    text_->setFixedWidth(width);
    // The height is capped at tallest so the box stays within the work area.
    text_->setMinimumHeight(std::min(text_->heightForWidth(width), tallest));
    // Activating the layout makes it take the new fixed width and minimum height before its size
    // hints are read.
    layout()->activate();
    const QSize wanted = layout()->totalSizeHint().expandedTo(layout()->totalMinimumSize());
    resize(wanted.boundedTo(workArea.size()));
}

bool TLadderInformationForm::showMessage(const MessageRequest& request) {
    prepare(request);
    return exec() == QDialog::Accepted;
}

std::optional<std::string> TLadderInformationForm::askText(const BiText& title, const BiText& prompt,
                                                           const std::string& initial) {
    const Language lang = language_ ? language_() : Language::Turkish;
    // A local dialog, destroyed on return; only its text value is kept.
    QInputDialog dialog(parentWidget());
    dialog.setObjectName(QStringLiteral("TextInputDialog"));
    dialog.setWindowTitle(QString::fromStdString(title.in(lang)));
    dialog.setLabelText(QString::fromStdString(prompt.in(lang)));
    dialog.setTextValue(QString::fromStdString(initial));
    dialog.setOkButtonText(QString::fromStdString(buttonCaption(buttons::OK).in(lang)));
    dialog.setCancelButtonText(QString::fromStdString(buttonCaption(buttons::Cancel).in(lang)));
    // Cancel or closing the dialog gives no value. OK returns the text even when it is empty, so
    // an empty answer stays distinct from a cancelled one.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue().toStdString();
}

} // namespace ladder
