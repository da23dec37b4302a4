/*
 * Edits the state machine tables, the weekly and yearly RTC alarm tables, the MODBUS slave
 * settings and the special passwords of a ProjectDocument. Each public function first checks its
 * machine, line, alarm, channel or number and any typed text, reports refusals through
 * UserDialogs, and only then calls doc.edit with the blocks it writes, so a refusal leaves the
 * project as it was. Inserting or deleting a state moves the following lines, the next-state
 * numbers and the menu lines offering that machine's state times, then tells per menu list what
 * followed. MODBUS numbers and passwords go through applyCellEdit and return the text the field
 * should show afterwards.
 */
#include "editing/designers.h"

#include "editing/entry_rules.h"
#include "editing/tables.h"
#include "editing/text_fields.h"
#include "model/cell_texts.h"
#include "model/codepage.h"

#include <cctype>

namespace ladder {
namespace {

constexpr int kLines = static_cast<int>(kStateLines);

bool validMachine(int machine) {
    return machine == 0 || machine == 1;
}
bool validLine(int line) {
    return line >= 1 && line <= kLines;
}

// Machine is 0 or 1 and line is 1-based; nothing is checked here, so every caller runs
// validMachine and validLine (or its own range test) before reaching it.
StateLine& stateLine(Project& p, int machine, int line) {
    return p.StateMachineTable.Lines[static_cast<std::size_t>(machine)][static_cast<std::size_t>(line - 1)];
}
const StateLine& stateLine(const Project& p, int machine, int line) {
    return p.StateMachineTable.Lines[static_cast<std::size_t>(machine)][static_cast<std::size_t>(line - 1)];
}

// A state as a new project has it, moving on to `next`.
StateLine freshState(std::int32_t next) {
    // Both sources stay 0, so neither condition is used and anyUsedTransitionTo ignores this
    // line's next fields.
    StateLine s{};
    s.C1Next = next;
    s.C2Next = next;
    s.TSet = 10;
    s.Unit = 1;
    s.TMax = 9999;
    return s;
}

// A next field counts only when its condition has a nonzero source; unused conditions may name any
// line without blocking an insert or a delete.
bool anyUsedTransitionTo(const Project& p, int machine, std::int32_t target) {
    for (int line = 1; line <= kLines; ++line) {
        const StateLine& s = stateLine(p, machine, line);
        if ((s.C1Source != 0 && s.C1Next == target) || (s.C2Source != 0 && s.C2Next == target)) {
            return true;
        }
    }
    return false;
}

std::string machineLetter(int machine) {
    return machine == 0 ? "A" : "B";
}

BiText insertQuestion(int line) {
    const std::string r = std::to_string(line);
    return {
        "A new state will be inserted at line " + r +
            " and the state at line 48 will be deleted. All state "
            "lines will be renumbered, \"next state\" indexes and Parameter no's at Menu Designer Lists will "
            "be "
            "updated accordingly. Do you want to continue?",
        r + ". satıra yeni bir durum eklenecek ve 48. satırdaki durum silinecek. Durum sıra numaraları, "
            "\"sonraki "
            "durum\" indeksleri ve Menü Tasarımı Listelerindeki Parametre no'ları güncellenecek. Devam etmek "
            "istiyor musunuz?"};
}

BiText deleteQuestion(int line) {
    const std::string r = std::to_string(line);
    return {
        "The state at line " + r +
            " will be deleted and a new state at line 48 will be inserted. All state "
            "lines will be renumbered, \"next state\" indexes and Parameter no's at Menu Designer Lists will "
            "be "
            "updated accordingly. Do you want to continue?",
        r + ". satır silinecek ve 48. satıra yeni bir durum eklenecek. Durum sıra numaraları, \"sonraki "
            "durum\" "
            "indeksleri ve Menü Tasarımı Listelerindeki Parametre no'ları güncellenecek. Devam etmek istiyor "
            "musunuz?"};
}

BiText menuListUpdated(int list, int machine) {
    const std::string l = std::to_string(list);
    const std::string kind = "\"Sm" + machineLetter(machine) + ";t.Set\"";
    return {"Menu Designer; " + l + ".List, Parametre no's are updated for " + kind + ".",
            "Menü Tasarımı; " + l + ".Liste, " + kind + " için Parametre no'ları güncellendi."};
}

BiText menuListNotUpdated(int list, int machine, int number) {
    const std::string l = std::to_string(list);
    const std::string kind = "\"Sm" + machineLetter(machine) + ";t.Set\"";
    const std::string k = std::to_string(number);
    return {"Menu Designer; " + l + ".List, \"Parametre no\" could not be updated for " + kind +
                " Parameter no:" + k,
            "Menü Tasarımı; " + l + ".Liste, " + kind + " için güncellenemeyen Parametre no:" + k};
}

// Which menu lines of one list followed a moved state line, and which could not.
struct ListRenumbering {
    bool updated = false;
    bool notUpdated = false;
};

// Menu lines offering the machine's state times ("SmA; t.Set" is kind 4, "SmB; t.Set" kind 5)
// follow an insert or a delete at `line`. Numbers outside 1..48 name no state and stay as they are.
std::array<ListRenumbering, 3> renumberMenus(Project& p, int machine, int line, bool insert) {
    std::array<ListRenumbering, 3> result{};
    const std::int32_t kind = machine == 0 ? 4 : 5;
    for (std::size_t list = 0; list < 3; ++list) {
        for (MenuLine& m : p.MenuDesignTable[list]) {
            if (m.ParamKind != kind || m.ParamNo < 1 || m.ParamNo > kLines) {
                continue;
            }
            // Insert at 10: parameters 10..47 become 11..48; a parameter of 48 stays 48 and is
            // reported, since that state left the table.
            if (insert && m.ParamNo >= line) {
                if (m.ParamNo == kLines) {
                    result[list].notUpdated = true; // its state was pushed out of the table
                } else {
                    ++m.ParamNo;
                    result[list].updated = true;
                }
            } else if (!insert && m.ParamNo == line) {
                result[list].notUpdated = true; // its state is gone
            } else if (!insert && m.ParamNo > line) {
                --m.ParamNo;
                result[list].updated = true;
            }
        }
    }
    return result;
}

// One list can get both the information and the warning. number is the parameter named in the
// warning: insert passes the last line, delete the deleted line.
void showRenumbering(UserDialogs& ui, const std::array<ListRenumbering, 3>& lists, int machine, int number) {
    for (int list = 1; list <= 3; ++list) {
        const ListRenumbering& r = lists[static_cast<std::size_t>(list - 1)];
        if (r.updated) {
            ShowMessageBox(ui, menuListUpdated(list, machine), MessageKind::Information);
        }
        if (r.notUpdated) {
            ShowMessageBox(ui, menuListNotUpdated(list, machine, number), MessageKind::Warning);
        }
    }
}

// Next-state numbers follow moved lines; values outside 1..48 name no line and stay.
void shiftNextStates(Project& p, int machine, int lastLine, const auto& shift) {
    // lastLine bounds the lines rewritten, so a caller can leave a freshly written line's next
    // field out of the shift.
    for (int line = 1; line <= lastLine; ++line) {
        StateLine& s = stateLine(p, machine, line);
        for (std::int32_t* next : {&s.C1Next, &s.C2Next}) {
            if (*next >= 1 && *next <= kLines) {
                *next = shift(*next);
            }
        }
    }
}

// The block set every state machine edit hands to doc.edit; insert and delete add the menu design
// table because renumberMenus writes it.
constexpr BlockSet kStateBlocks = BlockSet::of({block::StateMachineTable});

// Returns true, after showing the error, when the text holds a character the 1254 code page cannot
// encode; callers test it before any edit.
bool refuseText(const std::string& text, UserDialogs& ui) {
    if (cp1254::canEncode(text)) {
        return false;
    }
    ShowMessageBox(ui, entry::notInCodePage(), MessageKind::Error);
    return true;
}

// Numbers are 1-based and bounded by the size of the Comment array.
template <typename Notes> bool validNote(const Notes& notes, int number) {
    return number >= 1 && number <= static_cast<int>(notes.Comment.size());
}

bool validAlarm(int alarm) {
    return alarm >= 1 && alarm <= 8;
}
bool validChannel(int channel) {
    return channel >= 1 && channel <= 4;
}

WeeklyAlarmChannel& weekly(Project& p, int alarm, int channel) {
    return p.WeeklyAlarmTable[static_cast<std::size_t>(alarm - 1)][static_cast<std::size_t>(channel - 1)];
}
// A yearly alarm keeps its data in the first entry of its row only.
YearlyAlarmChannel& yearly(Project& p, int alarm) {
    return p.YearlyAlarmTable[static_cast<std::size_t>(alarm - 1)][0];
}
const WeeklyAlarmChannel& weekly(const Project& p, int alarm, int channel) {
    return p.WeeklyAlarmTable[static_cast<std::size_t>(alarm - 1)][static_cast<std::size_t>(channel - 1)];
}

} // namespace

// --- State machines ---

bool insertState(ProjectDocument& doc, int machine, int line, UserDialogs& ui) {
    if (!validMachine(machine) || line < 3 || line > kLines) {
        return false;
    }
    // Insert pushes the last state out of the table, so it is refused while a used condition leads
    // there.
    if (anyUsedTransitionTo(doc.project(), machine, kLines)) {
        ShowMessageBox(ui, Message(NamedMessage::StateInsertRefused), MessageKind::Error);
        return false;
    }
    // No is the default button; answering No ends with nothing changed.
    if (!ShowMessageBox(ui, insertQuestion(line), MessageKind::Warning, buttons::YesNo,
                        DefaultButton::Second)) {
        return false;
    }
    std::array<ListRenumbering, 3> menus{};
    // Moving the lines, shifting next states and renumbering menus happen in one edit; the menu
    // report is collected inside it and shown only after it.
    doc.edit(kStateBlocks | BlockSet::of({block::MenuDesignTable}), [&](Project& p) {
        // Copies from the bottom up so each line is read before it is overwritten; the old last
        // line is dropped.
        for (int i = kLines - 1; i >= line; --i) {
            stateLine(p, machine, i + 1) = stateLine(p, machine, i);
        }
        // An unused next field naming 48 would become 49: it takes line 1, as a new line 48 does.
        shiftNextStates(p, machine, kLines, [&](std::int32_t next) {
            return next >= line ? (next == kLines ? 1 : next + 1) : next;
        });
        // Written after the shift so its own next field is not shifted again. Insert at 10: the
        // new state at 10 leads to 11, which now holds the old state 10.
        stateLine(p, machine, line) = freshState(line == kLines ? 1 : line + 1);
        menus = renumberMenus(p, machine, line, true);
    });
    showRenumbering(ui, menus, machine, kLines);
    return true;
}

bool deleteState(ProjectDocument& doc, int machine, int line, UserDialogs& ui) {
    if (!validMachine(machine) || line < 3 || line > kLines) {
        return false;
    }
    // Delete removes the state, so it is refused while a used condition leads to it.
    if (anyUsedTransitionTo(doc.project(), machine, line)) {
        ShowMessageBox(ui, Message(NamedMessage::StateDeleteRefused), MessageKind::Error);
        return false;
    }
    if (!ShowMessageBox(ui, deleteQuestion(line), MessageKind::Warning, buttons::YesNo,
                        DefaultButton::Second)) {
        return false;
    }
    std::array<ListRenumbering, 3> menus{};
    doc.edit(kStateBlocks | BlockSet::of({block::MenuDesignTable}), [&](Project& p) {
        // Copies from the top down, each line taking the one below; the last line is then refilled
        // with a fresh state leading to 1.
        for (int i = line; i < kLines; ++i) {
            stateLine(p, machine, i) = stateLine(p, machine, i + 1);
        }
        stateLine(p, machine, kLines) = freshState(1);
        // Stops one line short so the fresh last line keeps next 1. Delete at 10: next fields
        // 11..48 become 10..47; 1..10 stay.
        shiftNextStates(p, machine, kLines - 1,
                        [&](std::int32_t next) { return next > line ? next - 1 : next; });
        menus = renumberMenus(p, machine, line, false);
    });
    showRenumbering(ui, menus, machine, line);
    return true;
}

bool enterStateTime(ProjectDocument& doc, int machine, int line, StateTimeField field,
                    const std::string& text, UserDialogs& ui) {
    if (!validMachine(machine) || !validLine(line)) {
        return false;
    }
    // Works on a copy; doc.edit stores it only after commitLimited has accepted the value, so a
    // refusal changes nothing.
    StateLine s = stateLine(doc.project(), machine, line);
    // A damaged unit counts nothing: its maximum is 0.
    const std::int64_t unitMax = UnitMaximum(s.Unit).value_or(0);
    // The unit's maximum written in that unit's own notation, for the limit messages.
    const std::string maxText = TimerValueText(s.Unit, unitMax);
    const entry::LimitWords words{"t.Min",
                                  "t.Min",
                                  "t.Max",
                                  "t.Maks",
                                  "0",
                                  maxText,
                                  entry::minAdjustment("t.SET", "t.SET", "t.Min.", "t.Min."),
                                  entry::maxAdjustment("t.SET", "t.SET", "t.Max.", "t.Maks.")};
    const entry::LimitField limit = field == StateTimeField::TSet   ? entry::LimitField::Value
                                    : field == StateTimeField::TMin ? entry::LimitField::Min
                                                                    : entry::LimitField::Max;
    // The typed text must both read as a masked number and convert into the unit's total; either
    // failure gives the same wrong-time error.
    const auto typed = entry::maskedValue(text);
    const auto v = typed ? entry::timeEntryToTotal(s.Unit, *typed) : std::nullopt;
    if (!v) {
        ShowMessageBox(ui, entry::wrongTimeValue(), MessageKind::Error);
        return false;
    }
    // The value is held to 0..unitMax; Refused shows the error and stores nothing, Adjusted stores
    // and then shows the warning after the edit.
    const entry::LimitOutcome o = entry::commitLimited(limit, *v, s.TSet, s.TMin, s.TMax, 0, unitMax, words);
    if (o.kind == entry::LimitOutcome::Refused) {
        ShowMessageBox(ui, o.message, MessageKind::Error);
        return false;
    }
    doc.edit(kStateBlocks, [&](Project& p) { stateLine(p, machine, line) = s; });
    if (o.kind == entry::LimitOutcome::Adjusted) {
        ShowMessageBox(ui, o.message, MessageKind::Warning);
    }
    return true;
}

// Choosing the unit the line already has is no edit and returns false.
bool chooseStateUnit(ProjectDocument& doc, int machine, int line, std::int32_t unit) {
    if (!validMachine(machine) || !validLine(line) || !isKnownUnit(unit) ||
        stateLine(doc.project(), machine, line).Unit == unit) {
        return false;
    }
    doc.edit(kStateBlocks, [&](Project& p) {
        StateLine& s = stateLine(p, machine, line);
        s.Unit = unit;
        // Values counted in the old unit are not carried over: set and minimum restart at 0 and
        // the maximum becomes the new unit's maximum.
        s.TSet = 0;
        s.TMin = 0;
        s.TMax = *UnitMaximum(unit);
    });
    return true;
}

bool toggleStateOutput(ProjectDocument& doc, int machine, int line, int output, UserDialogs& ui) {
    if (!validMachine(machine) || !validLine(line) || output < 1 || output > 16) {
        return false;
    }
    if (line == 1) {
        ShowMessageBox(ui, Message(NamedMessage::ResetStateOutputs), MessageKind::Information);
        return false;
    }
    doc.edit(kStateBlocks, [&](Project& p) {
        std::int32_t& q = stateLine(p, machine, line).Outputs[static_cast<std::size_t>(output - 1)];
        // Any nonzero value turns to 0, 0 turns to 1.
        q = q == 0 ? 1 : 0;
    });
    return true;
}

bool setStateSource(ProjectDocument& doc, int machine, int line, int condition, std::int32_t source) {
    // Source 0 means the condition is unused, which is how anyUsedTransitionTo and setStateNext
    // read it.
    if (!validMachine(machine) || !validLine(line) || (condition != 1 && condition != 2) || source < 0 ||
        source > 17) {
        return false;
    }
    doc.edit(kStateBlocks, [&](Project& p) {
        StateLine& s = stateLine(p, machine, line);
        (condition == 1 ? s.C1Source : s.C2Source) = source;
    });
    return true;
}

bool setStateStatus(ProjectDocument& doc, int machine, int line, int condition, std::int32_t status) {
    if (!validMachine(machine) || !validLine(line) || (condition != 1 && condition != 2) || status < 0 ||
        status > 3) {
        return false;
    }
    const StateLine& s = stateLine(doc.project(), machine, line);
    const std::int32_t source = condition == 1 ? s.C1Source : s.C2Source;
    // Only sources 2..17 take a status; source 0 or 1 refuses without an edit.
    if (source < 2 || source > 17) {
        return false;
    }
    doc.edit(kStateBlocks, [&](Project& p) {
        StateLine& t = stateLine(p, machine, line);
        (condition == 1 ? t.C1Status : t.C2Status) = status;
    });
    return true;
}

bool setStateNext(ProjectDocument& doc, int machine, int line, int condition, std::int32_t next) {
    if (!validMachine(machine) || !validLine(line) || (condition != 1 && condition != 2) ||
        !validLine(next)) {
        return false;
    }
    const StateLine& s = stateLine(doc.project(), machine, line);
    // An unused condition takes no next state.
    if ((condition == 1 ? s.C1Source : s.C2Source) == 0) {
        return false;
    }
    doc.edit(kStateBlocks, [&](Project& p) {
        StateLine& t = stateLine(p, machine, line);
        (condition == 1 ? t.C1Next : t.C2Next) = next;
    });
    return true;
}

bool setStateComment(ProjectDocument& doc, int machine, int line, const std::string& text, UserDialogs& ui) {
    if (!validMachine(machine) || !validLine(line) || refuseText(text, ui)) {
        return false;
    }
    doc.edit(kStateBlocks, [&](Project& p) { setText(stateLine(p, machine, line).Comment, text); });
    return true;
}

bool setStateMachineRetentive(ProjectDocument& doc, int machine, std::int32_t value) {
    if (!validMachine(machine) || (value != 0 && value != 1)) {
        return false;
    }
    doc.edit(kStateBlocks,
             [&](Project& p) { p.StateMachineTable.Retentive[static_cast<std::size_t>(machine)] = value; });
    return true;
}

namespace {
// Calls f with the notes (coils or outputs) of a machine.
template <typename ProjectT, typename F>
bool withNotes(ProjectT& p, int machine, NoteList list, int number, F&& f) {
    if (!validMachine(machine)) {
        return false;
    }
    auto& sm = p.StateMachineTable;
    if (list == NoteList::Coils) {
        auto& notes = sm.inputNotes(machine);
        return validNote(notes, number) && f(notes, static_cast<std::size_t>(number - 1));
    }
    auto& notes = sm.outputNotes(machine);
    return validNote(notes, number) && f(notes, static_cast<std::size_t>(number - 1));
}
} // namespace

bool storeStateMachineLadderComment(ProjectDocument& doc, int machine, NoteList list, int number,
                                    const std::string& text, UserDialogs& ui) {
    // The first call only validates, so a bad number shows no code page message; the text is
    // checked before any edit.
    if (!withNotes(doc.project(), machine, list, number, [](const auto&, std::size_t) { return true; }) ||
        refuseText(text, ui)) {
        return false;
    }
    doc.edit(kStateBlocks, [&](Project& p) {
        withNotes(p, machine, list, number, [&](auto& notes, std::size_t i) {
            storeLadderComment(notes.LadderComment[i], notes.ShowLadderComment[i], text);
            return true;
        });
    });
    return true;
}

bool storeStateMachineComment(ProjectDocument& doc, int machine, NoteList list, int number,
                              const std::string& text, UserDialogs& ui) {
    if (!withNotes(doc.project(), machine, list, number, [](const auto&, std::size_t) { return true; }) ||
        refuseText(text, ui)) {
        return false;
    }
    doc.edit(kStateBlocks, [&](Project& p) {
        withNotes(p, machine, list, number, [&](auto& notes, std::size_t i) {
            setText(notes.Comment[i], text);
            return true;
        });
    });
    return true;
}

bool toggleStateMachineLC(ProjectDocument& doc, int machine, NoteList list, int number) {
    // Dry run on a local copy of the flag, so the project is untouched unless the toggle is
    // possible; the real toggle then runs inside the edit.
    const bool canToggle =
        withNotes(doc.project(), machine, list, number, [](const auto& notes, std::size_t i) {
            std::int32_t shown = notes.ShowLadderComment[i];
            return toggleLadderCommentShown(notes.LadderComment[i], shown);
        });
    if (!canToggle) {
        return false;
    }
    doc.edit(kStateBlocks, [&](Project& p) {
        withNotes(p, machine, list, number, [](auto& notes, std::size_t i) {
            return toggleLadderCommentShown(notes.LadderComment[i], notes.ShowLadderComment[i]);
        });
    });
    return true;
}

// --- RTC alarms ---

bool enterWeeklyAlarmTime(ProjectDocument& doc, int alarm, int channel, bool onTime, const std::string& text,
                          UserDialogs& ui) {
    if (!validAlarm(alarm) || !validChannel(channel)) {
        return false;
    }
    const auto v = entry::maskedValue(text);
    // The entry is HHMM: "0730" is 730, giving 7 × 60 + 30 = 450 minutes; "0775" has 75 minutes
    // and gives -1; "2400" gives 1440, past 1439, and is refused as well.
    const std::int64_t minutes = v && *v >= 0 && *v % 100 < 60 ? (*v / 100) * 60 + *v % 100 : -1;
    if (minutes < 0 || minutes > 1439) {
        ShowMessageBox(ui, entry::wrongTimeValue(), MessageKind::Error);
        return false;
    }
    doc.edit(BlockSet::of({block::WeeklyAlarmTable}), [&](Project& p) {
        WeeklyAlarmChannel& c = weekly(p, alarm, channel);
        (onTime ? c.OnTime : c.OffTime) = static_cast<std::int32_t>(minutes);
    });
    return true;
}

bool toggleWeeklyFlag(ProjectDocument& doc, int alarm, int channel, WeeklyFlag flag) {
    if (!validAlarm(alarm) || !validChannel(channel)) {
        return false;
    }
    doc.edit(BlockSet::of({block::WeeklyAlarmTable}), [&](Project& p) {
        WeeklyAlarmChannel& c = weekly(p, alarm, channel);
        // Any flag other than LcdProg and On selects OffEnabled.
        std::int32_t& f = flag == WeeklyFlag::LcdProg ? c.LcdProg
                          : flag == WeeklyFlag::On    ? c.OnEnabled
                                                      : c.OffEnabled;
        f = f == 0 ? 1 : 0;
    });
    return true;
}

bool toggleWeeklyDay(ProjectDocument& doc, int alarm, int channel, int day) {
    if (!validAlarm(alarm) || !validChannel(channel) || day < 1 || day > 7) {
        return false;
    }
    const WeeklyAlarmChannel& c = weekly(doc.project(), alarm, channel);
    if (c.OnEnabled != 1 && c.OffEnabled != 1) {
        return false; // a channel that switches nothing has no days
    }
    doc.edit(BlockSet::of({block::WeeklyAlarmTable}), [&](Project& p) {
        std::int32_t& d = weekly(p, alarm, channel).Days[static_cast<std::size_t>(day - 1)];
        d = d == 0 ? 1 : 0;
    });
    return true;
}

bool setWeeklyComment(ProjectDocument& doc, int alarm, int channel, const std::string& text,
                      UserDialogs& ui) {
    if (!validAlarm(alarm) || !validChannel(channel) || refuseText(text, ui)) {
        return false;
    }
    doc.edit(BlockSet::of({block::WeeklyAlarmTable}),
             [&](Project& p) { setText(weekly(p, alarm, channel).Comment, text); });
    return true;
}

bool setYearlyCode(ProjectDocument& doc, int alarm, YearlyField field, std::int32_t code) {
    const bool day = field == YearlyField::OnDay || field == YearlyField::OffDay;
    const bool month = field == YearlyField::OnMonth || field == YearlyField::OffMonth;
    // Days run 0..31, months 0..12 and years 0..91; a code outside its field's range is no edit.
    const std::int32_t max = day ? 31 : month ? 12 : 91;
    if (!validAlarm(alarm) || code < 0 || code > max) {
        return false;
    }
    doc.edit(BlockSet::of({block::YearlyAlarmTable}), [&](Project& p) {
        YearlyAlarmChannel& c = yearly(p, alarm);
        switch (field) {
        case YearlyField::OnDay:
            c.OnDay = code;
            break;
        case YearlyField::OnMonth:
            c.OnMonth = code;
            break;
        case YearlyField::OnYear:
            c.OnYear = code;
            break;
        case YearlyField::OffDay:
            c.OffDay = code;
            break;
        case YearlyField::OffMonth:
            c.OffMonth = code;
            break;
        case YearlyField::OffYear:
            c.OffYear = code;
            break;
        }
    });
    return true;
}

bool toggleYearlyLcdProg(ProjectDocument& doc, int alarm) {
    if (!validAlarm(alarm)) {
        return false;
    }
    doc.edit(BlockSet::of({block::YearlyAlarmTable}), [&](Project& p) {
        std::int32_t& f = yearly(p, alarm).LcdProg;
        f = f == 0 ? 1 : 0;
    });
    return true;
}

bool setYearlyComment(ProjectDocument& doc, int alarm, const std::string& text, UserDialogs& ui) {
    if (!validAlarm(alarm) || refuseText(text, ui)) {
        return false;
    }
    doc.edit(BlockSet::of({block::YearlyAlarmTable}),
             [&](Project& p) { setText(yearly(p, alarm).Comment, text); });
    return true;
}

bool storeAlarmLadderComment(ProjectDocument& doc, AlarmTable table, int alarm, const std::string& text,
                             UserDialogs& ui) {
    if (!validAlarm(alarm) || refuseText(text, ui)) {
        return false;
    }
    if (table == AlarmTable::Weekly) {
        doc.edit(BlockSet::of({block::WeeklyAlarmTable}), [&](Project& p) {
            // A weekly alarm's ladder comment and its shown flag live on its channel 1.
            WeeklyAlarmChannel& c = weekly(p, alarm, 1);
            storeLadderComment(c.LadderComment, c.ShowLadderComment, text);
        });
    } else {
        doc.edit(BlockSet::of({block::YearlyAlarmTable}), [&](Project& p) {
            YearlyAlarmChannel& c = yearly(p, alarm);
            storeLadderComment(c.LadderComment, c.ShowLadderComment, text);
        });
    }
    return true;
}

bool setAlarmShowLadderComment(ProjectDocument& doc, AlarmTable table, int alarm, std::int32_t shown) {
    if (!validAlarm(alarm) || (shown != 0 && shown != 1)) {
        return false;
    }
    if (table == AlarmTable::Weekly) {
        doc.edit(BlockSet::of({block::WeeklyAlarmTable}),
                 [&](Project& p) { weekly(p, alarm, 1).ShowLadderComment = shown; });
    } else {
        doc.edit(BlockSet::of({block::YearlyAlarmTable}),
                 [&](Project& p) { yearly(p, alarm).ShowLadderComment = shown; });
    }
    return true;
}

// --- MODBUS and special passwords ---

std::string ThreeDigitText(std::int64_t v) {
    // Pads on the left to three digits: 7 gives "007"; 1234 stays "1234".
    std::string s = std::to_string(v);
    if (s.size() < 3) {
        s = std::string(3 - s.size(), '0') + s;
    }
    return s;
}

namespace {
// The slave settings are the one row of the MODBUS settings grid.
std::string enterModbusNumber(ProjectDocument& doc, const std::string& text, UserDialogs& ui, int column) {
    // The slave settings are row 1. A refusal is shown and the stored value's editor text returned
    // for the field; any other outcome returns the text as typed.
    const EditResult result = applyCellEdit(doc, TableGrid::ModbusSettings, 1, column, text);
    if (result.outcome == EditOutcome::Refused) {
        showEditResult(ui, result);
        return cellEditor(doc.project(), TableGrid::ModbusSettings, 1, column, Language::English).startText;
    }
    return text;
}
} // namespace

std::string enterSlaveAddress(ProjectDocument& doc, const std::string& text, UserDialogs& ui) {
    return enterModbusNumber(doc, text, ui, modbus_column::SlaveAddress);
}

std::string enterResponseDelay(ProjectDocument& doc, const std::string& text, UserDialogs& ui) {
    return enterModbusNumber(doc, text, ui, modbus_column::ResponseDelay);
}

PasswordEntry normalizePassword(const std::string& text) {
    // Characters, not bytes: a typed "ß" is one character outside the set.
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Length from the UTF-8 lead byte; a byte that leads no sequence counts as a one-byte
        // character, and a sequence cut short at the end takes only the bytes left.
        const std::size_t n = b < 0x80             ? 1
                              : (b & 0xE0) == 0xC0 ? 2
                              : (b & 0xF0) == 0xE0 ? 3
                              : (b & 0xF8) == 0xF0 ? 4
                                                   : 1;
        characters.push_back(text.substr(i, n));
        i += n;
    }
    PasswordEntry entry;
    if (characters.empty()) {
        characters.push_back("0");
    }
    // Empty becomes "0", then zeros are added on the left up to four: "1A" becomes "001A", and ""
    // becomes "0000".
    while (characters.size() < 4) {
        characters.insert(characters.begin(), "0");
    }
    for (std::string& c : characters) {
        if (c == " ") {
            c = "0";
        }
        if (c.size() == 1) {
            c[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
        }
        // Spaces become "0" and single bytes are uppercased first, so "ab c" gives "AB0C" with no
        // invalid character; each character outside 0..9 and A..F, such as "ß", counts once.
        const bool hex = c.size() == 1 && ((c[0] >= '0' && c[0] <= '9') || (c[0] >= 'A' && c[0] <= 'F'));
        if (!hex) {
            ++entry.invalidCharacters;
        }
        entry.password += c;
    }
    if (characters.size() > 4 && entry.invalidCharacters == 0) {
        entry.invalidCharacters = 1; // a password has four characters
    }
    return entry;
}

std::string enterSpecialPassword(ProjectDocument& doc, int number, const std::string& text, UserDialogs& ui) {
    // Passwords are numbered 1..4; another number returns the text unchanged with no edit.
    if (number < 1 || number > 4) {
        return text;
    }
    const EditResult result = applyCellEdit(doc, TableGrid::PasswordFlags, number, 1, text);
    if (result.outcome == EditOutcome::Refused) {
        showEditResult(ui, result);
        // After a refusal the field shows the stored password again instead of the rejected entry.
        return ladder::text(doc.project().PasswordFlagTable[static_cast<std::size_t>(number - 1)].Password);
    }
    return text;
}

} // namespace ladder
