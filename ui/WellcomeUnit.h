#pragma once
// The welcome window: borderless, centred, the brand profile's splash picture.

#include "ui/child_form.h"

#include <QPixmap>

class QTimer;

namespace ladder {

QPixmap brandSplash(); // 364 x 291

// Closes itself after 20 ticks of 50 ms.
class TWellcomeForm : public TChildForm {
    Q_OBJECT
  public:
    explicit TWellcomeForm(QWidget* parent = nullptr);

  private:
    QTimer* timer_;
    int ticks_ = 0;
};

} // namespace ladder
