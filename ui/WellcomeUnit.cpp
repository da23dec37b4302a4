/*
 * Draws the splash picture from the active brand profile and shows it in a borderless window that
 * closes itself after about one second. brandSplash paints a vertical gradient, a ladder motif and
 * three centred text lines into a 364 x 291 pixmap. The form shows that pixmap in a label, centres
 * itself on the primary screen, and counts 50 ms timer ticks up to 20.
 */
#include "ui/WellcomeUnit.h"

#include "model/brand.h"
#include "ui/AboutUnit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace ladder {
namespace {
// A string_view carries no terminating null, so its size is passed explicitly.
QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
} // namespace

QPixmap brandSplash() {
    QPixmap pm(364, 291);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from the top edge (y 0) to the bottom edge (y 291), dark blue going
    // darker.
    QLinearGradient g(0, 0, 0, 291);
    g.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
    g.setColorAt(1, QColor(0x0B, 0x23, 0x3A));
    p.fillRect(pm.rect(), g);
    drawLadderMotif(p, QRectF(60, 40, 244, 110), QColor(0xFF, 0xFF, 0xFF, 0xC0), 4);
    const BrandProfile& brand = activeBrandProfile();
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(26);
    p.setFont(f);
    p.setPen(Qt::white);
    // The first line of text joins the brand's trademark and the program title with one space.
    p.drawText(QRectF(0, 170, 364, 34), Qt::AlignCenter,
               q(brand.trademark) + QStringLiteral(" ") + q(kProgramTitle));
    f.setBold(false);
    f.setPixelSize(16);
    p.setFont(f);
    p.drawText(QRectF(0, 210, 364, 24), Qt::AlignCenter,
               q(kProgramVersion) + QStringLiteral(" ") + q(kProgramRevision));
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(QRectF(0, 250, 364, 24), Qt::AlignCenter, q(brand.webLine));
    return pm;
}

TWellcomeForm::TWellcomeForm(QWidget* parent) : TChildForm(parent), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("WellcomeForm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The window is one pixel larger than the pixmap in each direction.
    setFixedSize(365, 292);
    auto* splash = new QLabel(this);
    splash->setObjectName(QStringLiteral("SplashImage"));
    splash->setPixmap(brandSplash());
    splash->setGeometry(0, 0, 364, 291);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, [this] {
        // 20 ticks of 50 ms add up to 1000 ms; the timer is stopped before close so that no
        // further tick runs.
        if (++ticks_ >= 20) {
            timer_->stop();
            close();
        }
    });
    timer_->start();
    // With no primary screen, the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

} // namespace ladder
