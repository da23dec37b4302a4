/*
 * Draws the program's vector logo and builds the About window from the active brand profile.
 * brandLogo paints a rounded blue square and calls drawLadderMotif to draw a white ladder rung
 * inside it. AboutWindow stacks that picture above a column of centred labels, takes English or
 * Turkish text from the language it was given, and closes on OK. TAboutForm is the English window,
 * under the object name AboutForm.
 */
#include "ui/AboutUnit.h"

#include "model/brand.h"
#include "ui/HakkindaUnit.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ladder {

namespace {

// The view is converted with its explicit length, so it need not end in a null character.
QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

// A ladder motif: two rails and a rung with a contact and a coil.
void drawLadderMotif(QPainter& p, const QRectF& r, const QColor& c, qreal width) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const qreal y = r.center().y();
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
    p.drawLine(QPointF(r.right(), r.top()), QPointF(r.right(), r.bottom()));
    const qreal w = r.width();
    // Every x position is a fraction of the width w: the wire runs to 0.3, the contact's bars
    // stand at 0.3 and 0.4, the wire resumes to 0.6, the coil is centred at 0.7, and the last wire
    // runs from 0.8 to the right rail. With w = 70, the bars reach 8.4 above and below the rung,
    // and the coil's radii are 7 and 8.4.
    p.drawLine(QPointF(r.left(), y), QPointF(r.left() + w * 0.3, y));
    p.drawLine(QPointF(r.left() + w * 0.3, y - w * 0.12), QPointF(r.left() + w * 0.3, y + w * 0.12));
    p.drawLine(QPointF(r.left() + w * 0.4, y - w * 0.12), QPointF(r.left() + w * 0.4, y + w * 0.12));
    p.drawLine(QPointF(r.left() + w * 0.4, y), QPointF(r.left() + w * 0.6, y));
    p.drawEllipse(QPointF(r.left() + w * 0.7, y), w * 0.1, w * 0.12);
    p.drawLine(QPointF(r.left() + w * 0.8, y), QPointF(r.right(), y));
}

QPixmap brandLogo(int size) {
    QPixmap pm(size, size);
    // The transparent fill keeps the corners outside the rounded square see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1F, 0x4E, 0x79));
    p.setPen(Qt::NoPen);
    // The corner radius is an eighth of the size, 12 pixels for the 96-pixel logo.
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 8.0, size / 8.0);
    // The motif fills the middle 70% by 60% of the square, and its pen is size / 24 wide, which is
    // 4 pixels at 96.
    drawLadderMotif(p, QRectF(size * 0.15, size * 0.2, size * 0.7, size * 0.6), Qt::white, size / 24.0);
    return pm;
}

AboutWindow::AboutWindow(Language language, QWidget* parent) : TChildForm(parent), language_(language) {
    const bool en = language == Language::English;
    const BrandProfile& brand = activeBrandProfile();
    setWindowTitle(en ? QStringLiteral("About") : QStringLiteral("Hakkında"));
    // Every label is a child of this window, centred and word-wrapped, and carries the given
    // object name.
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        return l;
    };
    auto* logo = label("LogoImage", {});
    logo->setPixmap(brandLogo(96));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo);
    QLabel* name = label("NameLabel", q(brand.trademark) + QStringLiteral(" ") + q(kProgramTitle));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    name->setFont(bold);
    layout->addWidget(name);
    layout->addWidget(
        label("VersionLabel", q(kProgramVersion) + QStringLiteral(" ") + q(kProgramRevision) +
                                  QStringLiteral(", ") +
                                  (en ? QStringLiteral("March 2017") : QStringLiteral("Mart 2017"))));
    layout->addWidget(label("MakerLabel", QString::fromStdString(brand.makerLine.in(language))));
    QLabel* author = label("AuthorLabel", QString::fromStdString(brand.authorLine.in(language)));
    // The author label is still added to the layout but is hidden when the brand has no author
    // line in this language.
    author->setVisible(!brand.authorLine.in(language).empty());
    layout->addWidget(author);
    layout->addWidget(label("WebLabel", q(brand.webLine)));
    layout->addWidget(label("EmailLabel", QString::fromStdString(brand.emailLine.in(language))));
    QLabel* feedback =
        label("FeedbackLabel",
              en ? QStringLiteral(
                       "Please help us to improve our software. We appreciate if you send your comments, "
                       "feedbacks and bug reports.")
                 : QStringLiteral(
                       "Lütfen bu yazılımın gelişmesine katkıda bulunun. Fikirlerinizi bizimle paylaşın. "
                       "Yazılım hatalarını bize bildirin."));
    feedback->setVisible(brand.showFeedbackNote);
    layout->addWidget(feedback);
    auto* ok = new QPushButton(en ? QStringLiteral("OK") : QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    // OK is the default button and closes the window through QDialog::close.
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // The size is fixed, so long brand lines wrap inside their labels instead of widening the
    // window.
    setFixedSize(436, 371);
}

TAboutForm::TAboutForm(QWidget* parent) : AboutWindow(Language::English, parent) {
    setObjectName(QStringLiteral("AboutForm"));
}

} // namespace ladder
