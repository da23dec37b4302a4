#pragma once
// The explanatory pictures of the parameter windows, painted at paint time so they stay sharp at
// any size: the timer modes' timing diagrams, the counter, the fast counter, the 0-10 V scaling
// and a warning sign. Labels follow the language the window gives.

#include "model/bitext.h"

#include <QWidget>

#include <cstdint>

namespace ladder {

class TablePicture : public QWidget {
    Q_OBJECT
  public:
    enum class Subject { TimerMode, Counter, FastCounter, AnalogInput, Warning };

    TablePicture(Subject subject, QWidget* parent = nullptr);

    void setLanguage(Language language);
    // The timer mode shown (0..11; any other code shows nothing).
    void setMode(std::int32_t mode);
    std::int32_t mode() const { return mode_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Subject subject_;
    Language language_ = Language::Turkish;
    std::int32_t mode_ = 0;
};

} // namespace ladder
