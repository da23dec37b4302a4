#pragma once
// The designer windows, created after the parameter table windows and registered with the main
// window so that their menu entries and ladder double-clicks open them.

namespace ladder {

class TMainForm;
class TNetInsForm;
class TPasswordFlagsForm;
class TStateMachineForm;
class TRTCWeeklyAlarmsForm;
class TRTCYearlyAlarmsForm;

struct DesignerForms {
    TStateMachineForm* stateMachines = nullptr;
    TPasswordFlagsForm* passwordFlags = nullptr;
    TNetInsForm* netIns = nullptr;
    TRTCYearlyAlarmsForm* yearlyAlarms = nullptr;
    TRTCWeeklyAlarmsForm* weeklyAlarms = nullptr;
};

DesignerForms createDesignerForms(TMainForm& main);

} // namespace ladder
