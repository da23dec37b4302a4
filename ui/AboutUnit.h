#pragma once
// The About windows (English and Turkish) and the welcome window, filled from the brand profile.

#include "model/bitext.h"
#include "ui/child_form.h"

#include <QPixmap>

class QLabel;
class QPushButton;
class QTimer;

namespace ladder {

// The brand profile's pictures: neutral artwork drawn in vector shapes.
QPixmap brandLogo(int size);
QPixmap brandSplash(); // 364 x 291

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

// The welcome window: borderless, centred, the splash picture; closes itself after 20 ticks of 50 ms.
class TWellcomeForm : public TChildForm {
    Q_OBJECT
  public:
    explicit TWellcomeForm(QWidget* parent = nullptr);

  private:
    QTimer* timer_;
    int ticks_ = 0;
};

} // namespace ladder
