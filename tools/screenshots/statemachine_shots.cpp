// The state machine designer's six tabs in English and two of them in Turkish, with a small filling
// sequence written into them.

#include "model/codepage.h"
#include "model/records.h"
#include "tools/screenshots/families.h"
#include "ui/StateMachineUnit.h"
#include "ui/designer_forms.h"

#include <QTabBar>

namespace ladder::shots {
namespace {

// A tank that fills, heats, stirs and drains; machine B blinks a lamp while it runs.
void writeSequence(Project& p) {
    auto& sm = p.StateMachineTable;
    auto& a = sm.Lines[0];
    // at() turns a 1-based line number into machine A's 0-based index; for example at(3) reads
    // a[2], so every caller passes 1 or more.
    const auto at = [&a](int line) -> StateLine& { return a[static_cast<std::size_t>(line - 1)]; };
    setText(at(1).Comment, "Idle, waiting for start");
    at(1).C1Source = 2; // In1
    at(1).C1Next = 3;
    setText(at(2).Comment, "Manual drain");
    at(2).Outputs[3] = 1;
    at(2).C1Source = 3; // In2
    at(2).C1Status = 1;
    at(2).C1Next = 1;
    setText(at(3).Comment, "Filling");
    at(3).Outputs[0] = 1;
    at(3).C1Source = 4; // In3: level high
    at(3).C1Next = 4;
    at(3).C2Source = 1; // timer: filling took too long
    at(3).C2Next = 7;
    at(3).Unit = 2;
    at(3).TSet = 150;
    at(3).TMin = 60;
    at(3).TMax = 600;
    setText(at(4).Comment, "Heating");
    at(4).Outputs[1] = 1;
    at(4).Outputs[2] = 1;
    at(4).C1Source = 5; // In4: temperature reached
    at(4).C1Status = 2;
    at(4).C1Next = 5;
    setText(at(5).Comment, "Stirring");
    at(5).Outputs[2] = 1;
    at(5).Outputs[5] = 2;
    at(5).C1Source = 1;
    at(5).C1Next = 6;
    at(5).Unit = 7;
    at(5).TSet = 40;
    at(5).TMax = 65535;
    setText(at(6).Comment, "Draining");
    at(6).Outputs[3] = 1;
    at(6).C1Source = 6;
    at(6).C1Status = 3;
    at(6).C1Next = 1;
    setText(at(7).Comment, "Alarm: filling timed out");
    at(7).Outputs[15] = 1;
    at(7).C1Source = 3;
    at(7).C1Next = 7;
    sm.Retentive[0] = 1;

    // The ladder comment (shown) and the comment of coil or output NUMBER of machine A.
    const auto note = [](auto& notes, int number, const char* lc, const char* comment) {
        // number counts from 1 like at(): note(..., 16, ...) writes index 15. An empty comment is
        // still passed to setText.
        const auto i = static_cast<std::size_t>(number - 1);
        setText(notes.LadderComment[i], lc);
        notes.ShowLadderComment[i] = 1;
        setText(notes.Comment[i], comment);
    };
    note(sm.InputNotesA, 1, "Emergency stop", "Any state returns to idle");
    note(sm.InputNotesA, 5, "Start", "Front panel start button");
    note(sm.InputNotesA, 6, "Stop", "");
    note(sm.InputNotesA, 7, "Level high", "Float switch at the top of the tank");
    note(sm.OutputNotesA, 1, "Inlet valve", "Opens while filling");
    note(sm.OutputNotesA, 2, "Heater", "");
    note(sm.OutputNotesA, 3, "Stirrer", "Runs while heating and stirring");
    note(sm.OutputNotesA, 4, "Drain valve", "");
    note(sm.OutputNotesA, 16, "Alarm horn", "Sounds until acknowledged");

    auto& b = sm.Lines[1];
    setText(b[0].Comment, "Lamp off");
    b[0].C1Source = 2;
    b[0].C1Next = 3;
    setText(b[2].Comment, "Lamp on");
    b[2].Outputs[1] = 1;
    b[2].C1Source = 1;
    b[2].C1Next = 4;
    b[2].TSet = 5;
    setText(b[3].Comment, "Lamp off, still running");
    b[3].C1Source = 1;
    b[3].C1Next = 3;
    b[3].C2Source = 2;
    b[3].C2Status = 1;
    b[3].C2Next = 1;
    b[3].TSet = 5;
    // These notes are indexed directly as well, so [4] is input 5 and [1] is output 2 in note()'s
    // numbering.
    setText(sm.InputNotesB.LadderComment[4], "Blink");
    sm.InputNotesB.ShowLadderComment[4] = 1;
    setText(sm.OutputNotesB.LadderComment[1], "Beacon");
    sm.OutputNotesB.ShowLadderComment[1] = 1;
}

} // namespace

void takeStateMachinePictures(PictureFolder& out) {
    Editor editor;
    // Only the stateMachines form from the designer forms is used here.
    TStateMachineForm& w = *createDesignerForms(editor.main).stateMachines;
    // The sequence is written before the window first opens, and the edit covers only the state
    // machine table block.
    editor.doc.edit(BlockSet::of({block::StateMachineTable}), writeSequence);
    const auto save = [&](const QString& name) {
        // Each capture waits for pending layouts first, since a tab may just have been switched.
        waitForLayouts();
        out.save(w, name);
    };

    setLanguage(editor.doc, Language::English);
    // The window is closed and reopened around the change to Turkish; English opens with -1 and
    // Turkish with 0.
    editor.open(ChildForm::StateMachines, -1, w);
    // Tabs 0 to 5 give en-StateMachineForm-tab0.png through tab5.png.
    for (int tab = 0; tab < 6; ++tab) {
        w.StateMachinePageControl->setCurrentIndex(tab);
        save(QStringLiteral("en-StateMachineForm-tab%1.png").arg(tab));
    }
    w.close();
    setLanguage(editor.doc, Language::Turkish);
    editor.open(ChildForm::StateMachines, 0, w);
    save(QStringLiteral("tr-StateMachineForm-tab0.png"));
    // Only tabs 0 and 4 are captured in Turkish.
    w.StateMachinePageControl->setCurrentIndex(4);
    save(QStringLiteral("tr-StateMachineForm-tab4.png"));
    w.close();
}

} // namespace ladder::shots
