/*
 * Builds one window of each parameter table kind with the main window as its Qt parent, pairs it
 * with its ChildForm identifier, and registers each pair with the main window together with a
 * callback that hands the requested row to the window's takeRequest. The returned list keeps the
 * order of construction.
 */
#include "ui/table_forms.h"

#include "ui/AnalogComparatorUnit.h"
#include "ui/AuxiliaryUnit.h"
#include "ui/ConfigurationFlagsUnit.h"
#include "ui/CounterComparatorUnit.h"
#include "ui/CounterUnit.h"
#include "ui/DiscreteInputUnit.h"
#include "ui/DiscreteOutputUnit.h"
#include "ui/FastInputScalerUnit.h"
#include "ui/KeysUnit.h"
#include "ui/SystemFlagCommentsUnit.h"
#include "ui/TimerTickUnit.h"
#include "ui/TimerUnit.h"
#include "ui/_0_10V_AnalogInputUnit.h"
#include "ui/laddermain.h"

namespace ladder {

std::vector<std::pair<ChildForm, TTableForm*>> createTableForms(TMainForm& main) {
    ProjectDocument& doc = main.document();
    UserDialogs& ui = main.dialogs();
    std::vector<std::pair<ChildForm, TTableForm*>> forms = {
        {ChildForm::DiscreteInputs, new TDiscreteInputForm(doc, ui, &main)},
        {ChildForm::DiscreteOutputs, new TDiscreteOutputForm(doc, ui, &main)},
        {ChildForm::Auxiliaries, new TAuxiliaryForm(doc, ui, &main)},
        {ChildForm::Timers, new TTimerForm(doc, ui, &main)},
        {ChildForm::TimerTicks, new TTimerTickForm(doc, ui, &main)},
        {ChildForm::Counters, new TCounterForm(doc, ui, &main)},
        {ChildForm::CounterComparators, new TCounterComparatorForm(doc, ui, &main)},
        {ChildForm::FastInputCounters, new TFastInputScalerForm(doc, ui, &main)},
        {ChildForm::Keys, new TKeysForm(doc, ui, &main)},
        {ChildForm::AnalogInputs, new T_0_10V_AnalogInputsForm(doc, ui, &main)},
        {ChildForm::AnalogComparators, new TAnalogComparatorForm(doc, ui, &main)},
        {ChildForm::ConfigurationFlags, new TConfigurationFlagsForm(doc, ui, &main)},
        {ChildForm::SystemSettings, new TSystemFlagCommentsForm(doc, ui, &main)},
    };
    for (const auto& [id, form] : forms) {
        // Copying the binding into a plain pointer gives the lambda an ordinary variable to
        // capture by value, which a structured binding does not allow before C++20.
        TTableForm* f = form;
        main.registerChildForm(id, f, [f](int row) { f->takeRequest(row); });
    }
    return forms;
}

} // namespace ladder
