#pragma once
// The 4..20 mA -> 0..10 V conversion calculator. It only computes: the user copies the two reading
// values into the analog input table by hand, so the window leaves the main window usable.

#include "editing/current_loop.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QScrollBar;

namespace ladder {

class TMainForm;

class T_4_20mAConversionForm : public QDialog {
    Q_OBJECT
  public:
    explicit T_4_20mAConversionForm(QWidget* parent = nullptr);

    // The entered quantities as the digit bars give them.
    std::int32_t shuntTenths() const;
    std::int32_t value4mA() const;
    std::int32_t value20mA() const;
    const CurrentLoopResult& result() const { return result_; }

    // Shows the window beside whatever else is open.
    void open4_20mAConversion();

  private:
    struct DigitBar {
        QScrollBar* bar = nullptr;
        QLabel* digit = nullptr;
    };
    void Recompute();
    QLabel* label(const char* name, const QString& text);
    DigitBar digitBar(const QString& name, int minimum, int maximum, int initial);
    static std::int32_t signedValue(const std::array<DigitBar, 4>& bars);

    std::array<DigitBar, 4> shunt_{};
    std::array<DigitBar, 4> value4_{};
    std::array<DigitBar, 4> value20_{};
    QLabel* ResistanceLabel = nullptr;
    QLabel* SlopeLabel = nullptr;
    QLabel* OffsetLabel = nullptr;
    QLabel* V10Label = nullptr;
    QLabel* Reading0VLabel = nullptr;
    QLabel* Reading10VLabel = nullptr;
    QLabel* Limit0VLabel = nullptr;
    QLabel* Limit10VLabel = nullptr;
    QPushButton* CloseButton = nullptr;
    CurrentLoopResult result_{};
};

// Makes the calculator and hangs it on the Miscellaneous menu's entry.
T_4_20mAConversionForm* installConversionForm(TMainForm& main);

} // namespace ladder
