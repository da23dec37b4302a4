#pragma once
// The calibration window: a thin face over the calibration procedures. It holds no device state
// of its own; the run lives in a CalibrationSession from START to STOP. Only one exchange with the
// device runs at a time: a poll that falls due while a step (or its message box) is under way is
// skipped.

#include "device/calibration.h"
#include "device/procedures.h"
#include "model/document.h"
#include "ui/child_form.h"

#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace ladder {

class TMainForm;

// What the window takes from its surroundings; empty members stand for the system's own.
struct CalibrationServices {
    PortFactory* ports = nullptr;      // the Data Transfer commands' serial ports
    Clock* clock = nullptr;            // tick count and the computer's date and time
    std::unique_ptr<KeyRandom> random; // link keys, seeded from the tick at START
};

class TCalibrationForm : public TChildForm {
    Q_OBJECT
  public:
    TCalibrationForm(ProjectDocument& doc, UserDialogs& ui, CalibrationServices services = {},
                     QWidget* parent = nullptr);
    ~TCalibrationForm() override;

    // How the menu command shows the window (over an inert main window) and repaints the grid.
    void setShell(std::function<void()> activate, std::function<void()> repaintGrid);

    // Calibration menu entry: both passwords, then the window.
    void CalibrationMenuItemClick();

    void FormActivate();
    void DoneButtonClick();
    void STARTButtonClick();
    void STOPButtonClick();
    void Timer1Timer();
    void V12ScrollBarChange();
    void An1ScrollBarChange();
    void An2ScrollBarChange();
    void PTCScrollBarChange();
    void LoadDateTimeButtonClick();
    void RTCClockOutButtonClick();
    void HT1382TDB0ButtonClick();
    void HT1382CalibrateButtonClick();
    void HT1382TDB1ButtonClick();

    bool running() const;
    bool exchangeUnderWay() const { return busy_; }
    QTimer* timer() const { return Timer1; }
    const CalibrationSession* session() const { return session_.get(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override; // only DoneButton closes the window
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class RunDialogs;
    void trimBarChanged(QScrollBar* bar, TrimControl control);
    void stopControls();    // the first half of STOP: back to the idle controls
    void showIdleCaption(); // "Calibration" / "Kalibrasyon" without a device name
    void clearReadings();   // the last half: "----" everywhere
    void afterRunStep(bool ok);
    void showReadings(const CalibrationReadings& r);
    QLabel* label(const char* name, const QString& text);
    QPushButton* button(const char* name, const QString& text, void (TCalibrationForm::*handler)());
    QScrollBar* scrollBar(const char* name, void (TCalibrationForm::*handler)());

    ProjectDocument& doc_;
    UserDialogs& ui_;
    std::unique_ptr<RunDialogs> runDialogs_;
    std::unique_ptr<KeyRandom> ownRandom_;
    std::unique_ptr<DeviceContext> ctx_;
    std::unique_ptr<CalibrationSession> session_;
    std::function<void()> activate_;
    std::function<void()> repaintGrid_;
    bool busy_ = false;
    bool inRunStep_ = false;
    bool closing_ = false;

    QLabel* CalibrationLabel = nullptr;
    std::array<QLabel*, 5> Ch{};
    QLabel* V12Label = nullptr;
    QLabel* An1Label = nullptr;
    QLabel* An2Label = nullptr;
    QLabel* PTCLabel = nullptr;
    QScrollBar* V12ScrollBar = nullptr;
    QScrollBar* An1ScrollBar = nullptr;
    QScrollBar* An2ScrollBar = nullptr;
    QScrollBar* PTCScrollBar = nullptr;
    QGroupBox* RelaysRadioGroup = nullptr;
    QRadioButton* RelaysOffRadioButton = nullptr;
    QRadioButton* RelaysOnRadioButton = nullptr;
    QPushButton* STARTButton = nullptr;
    QPushButton* STOPButton = nullptr;
    QPushButton* RTCClockOutButton = nullptr;
    QPushButton* LoadDateTimeButton = nullptr;
    QPushButton* HT1382TDB0Button = nullptr;
    QPushButton* HT1382CalibrateButton = nullptr;
    QPushButton* HT1382TDB1Button = nullptr;
    QLineEdit* FrequencyMaskEdit = nullptr;
    QLabel* TDB0Label = nullptr;
    QLabel* TDB1aLabel = nullptr;
    QLabel* TDB1bLabel = nullptr;
    QPushButton* DoneButton = nullptr;
    QTimer* Timer1 = nullptr;
};

// Makes the calibration window, registers it with the main window and puts the passwords in
// front of its menu entry. Quitting the program during a run runs STOP first.
TCalibrationForm* installCalibrationForm(TMainForm& main, CalibrationServices services = {});

} // namespace ladder
