#pragma once
// The designer windows, created after the parameter table windows and registered with the main
// window so that their menu entries and ladder double-clicks open them.

namespace ladder {

class TMainForm;
class TNetInsForm;
class TPasswordFlagsForm;
class TStateMachineForm;

struct DesignerForms {
    TStateMachineForm* stateMachines = nullptr;
    TPasswordFlagsForm* passwordFlags = nullptr;
    TNetInsForm* netIns = nullptr;
};

DesignerForms createDesignerForms(TMainForm& main);

} // namespace ladder
