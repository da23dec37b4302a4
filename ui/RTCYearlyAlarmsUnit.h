#pragma once
// The yearly alarms window: the ON and OFF dates of alarm RTCYA1..RTCYA8 and ten years of it.

#include "ui/alarm_charts.h"
#include "ui/alarm_form.h"
#include "ui/table_form.h"

class QListWidget;
class QScrollBar;

namespace ladder {

class TRTCYearlyAlarmsForm : public TAlarmForm {
    Q_OBJECT
  public:
    TRTCYearlyAlarmsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    // The double click on grid column `column` of the settings row.
    void YearlyAlarmStringGridDblClick(int column);
    // The year scroll bar moved: the chart starts at that year.
    void RTCYAYearScrollBarChange(int value);
    // Chooses item `index` of the open list, as a click on it does.
    void chooseListItem(int index);
    // The list that is open, or nullptr.
    QListWidget* openList() const;

    TTableGrid* YearlyAlarmStringGrid = nullptr;
    QListWidget* DayNoListBox = nullptr;
    QListWidget* MonthNoListBox = nullptr;
    QListWidget* YearNoListBox = nullptr;
    QLineEdit* CommentMaskEdit = nullptr;
    TYearChart* YearChart = nullptr;
    QScrollBar* RTCYAYearScrollBar = nullptr;

  protected:
    void refreshAlarm() override;
    void updateGridLanguage() override;
    bool gridEditorOpen() const override;
    void commitGridEditor() override;
};

} // namespace ladder
