#pragma once
// Secondary windows: shown over an inert main window and reporting when they close, so that the
// main window can take its state back.

#include <QDialog>

namespace ladder {

// The secondary windows that register with the main window, in their creation order.
enum class ChildForm {
    Conversion,
    DiscreteInputs,
    DiscreteOutputs,
    Auxiliaries,
    Timers,
    TimerTicks,
    Counters,
    CounterComparators,
    FastInputCounters,
    StateMachines,
    Keys,
    AnalogInputs,
    AnalogComparators,
    PasswordFlags,
    ConfigurationFlags,
    Modbus,
    SystemSettings,
    YearlyAlarms,
    WeeklyAlarms,
    RunTimeScreens,
    MenuDesigner,
    Calibration,
    Printing,
};
inline constexpr int kChildFormCount = static_cast<int>(ChildForm::Printing) + 1;

// A secondary window: a non-blocking dialog that emits closed() when it is hidden.
class TChildForm : public QDialog {
    Q_OBJECT
  public:
    explicit TChildForm(QWidget* parent = nullptr);
    // Fills an open window again from the project, as showing it does (after an undo or a redo).
    void reloadFromProject();

  signals:
    void closed();

  protected:
    void hideEvent(QHideEvent* event) override;
};

} // namespace ladder
