#pragma once
// The weekly alarms window: the four channels of alarm RTCWA1..RTCWA8 and the week they make.

#include "ui/alarm_charts.h"
#include "ui/alarm_form.h"
#include "ui/table_form.h"

namespace ladder {

class TRTCWeeklyAlarmsForm : public TAlarmForm {
    Q_OBJECT
  public:
    TRTCWeeklyAlarmsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    // The double click on channel `channel` (1..4), grid column `column`.
    void WeeklyAlarmStringGridDblClick(int channel, int column);
    // Redraws the week chart of the alarm shown.
    void PaintAlarms();

    TTableGrid* WeeklyAlarmStringGrid = nullptr;
    QLineEdit* TimeMaskEdit = nullptr;
    QLineEdit* CommentMaskEdit = nullptr;
    TWeekChart* WeekChart = nullptr;
    QLabel* RTCMondayLabel = nullptr;
    QLabel* RTCTuesdayLabel = nullptr;
    QLabel* RTCWednesdayLabel = nullptr;
    QLabel* RTCThursdayLabel = nullptr;
    QLabel* RTCFridayLabel = nullptr;
    QLabel* RTCSaturdayLabel = nullptr;
    QLabel* RTCSundayLabel = nullptr;

  protected:
    void refreshAlarm() override;
    void updateGridLanguage() override;
    bool gridEditorOpen() const override;
    void commitGridEditor() override;
};

} // namespace ladder
