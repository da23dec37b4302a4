#pragma once
// The About windows (English and Turkish), filled from the brand profile.

#include "model/bitext.h"
#include "ui/child_form.h"

#include <QPixmap>

class QLabel;
class QPushButton;
class QPainter;

namespace ladder {

// The brand profile's pictures: neutral artwork drawn in vector shapes.
QPixmap brandLogo(int size);
void drawLadderMotif(QPainter& p, const QRectF& r, const QColor& c, qreal width);

class AboutWindow : public TChildForm {
    Q_OBJECT
  public:
    AboutWindow(Language language, QWidget* parent);
    Language language() const { return language_; }

  private:
    Language language_;
};

// The English About window.
class TAboutForm : public AboutWindow {
    Q_OBJECT
  public:
    explicit TAboutForm(QWidget* parent = nullptr);
};

} // namespace ladder
