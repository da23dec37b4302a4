/*
 * Builds the designer windows for the main window. The state machine window comes from its own
 * factory. The other four are built on the main window's document and dialogs, with the main
 * window as their Qt parent, and each is registered under a ChildForm id so the main window can
 * open it. The returned struct only holds pointers to them.
 */
#include "ui/designer_forms.h"

#include "ui/NetInUnit.h"
#include "ui/PasswordFlagsUnit.h"
#include "ui/RTCWeeklyAlarmsUnit.h"
#include "ui/RTCYearlyAlarmsUnit.h"
#include "ui/StateMachineUnit.h"
#include "ui/laddermain.h"

namespace ladder {

DesignerForms createDesignerForms(TMainForm& main) {
    DesignerForms forms;
    forms.stateMachines = createStateMachineForm(main);
    forms.passwordFlags = new TPasswordFlagsForm(main.document(), main.dialogs(), &main);
    main.registerChildForm(ChildForm::PasswordFlags, forms.passwordFlags);
    forms.netIns = new TNetInsForm(main.document(), main.dialogs(), &main);
    // The network inputs window is registered as Modbus, the window that the network input and
    // Modbus settings blocks map to in the Edit menu.
    main.registerChildForm(ChildForm::Modbus, forms.netIns);
    forms.yearlyAlarms = new TRTCYearlyAlarmsForm(main.document(), main.dialogs(), &main);
    main.registerChildForm(ChildForm::YearlyAlarms, forms.yearlyAlarms);
    forms.weeklyAlarms = new TRTCWeeklyAlarmsForm(main.document(), main.dialogs(), &main);
    main.registerChildForm(ChildForm::WeeklyAlarms, forms.weeklyAlarms);
    return forms;
}

} // namespace ladder
