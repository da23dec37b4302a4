#pragma once
// The device's 2 x 16 character LCD drawn as fixed-pitch cells: the designers' previews and the
// simulation panel's display. A switched-off backlight draws the cells unlit.

#include "model/lcd_view.h"

#include <QWidget>

namespace ladder {

class TLcdPreview : public QWidget {
    Q_OBJECT
  public:
    explicit TLcdPreview(QWidget* parent = nullptr);

    void setView(const LcdView& view);
    const LcdView& view() const { return view_; }
    // The 32 characters as shown, row 1 then row 2.
    QString text() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // What the device shows in cell 0..31 when it is not the character itself (Ö shows as ö, €
    // or a tab as a blank), else an empty text.
    QString deviceShows(int cell) const;

    static QColor litColor();
    static QColor unlitColor();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QSize cellSize() const;
    QRect cellRect(int cell) const;
    LcdView view_;
};

} // namespace ladder
