/*
 * Plans and carries out replacing one element by another of the same family. planReplace reads the
 * project's cross reference once and sorts each use of the old element into changes or staying. It
 * then refuses when the new element or its row partner is already used in a way that would merge
 * two drivers, or when moving the row would leave uses behind. replaceOperand plans again against
 * the document's current project and, unless refused, rewrites every planned use and swaps the two
 * table rows inside a single document edit. A refusal clears the plan's changes and counts, so a
 * refused plan carries no partial work.
 */
#include "editing/replace_operand.h"

#include <utility>

namespace ladder {
namespace {

// The family that shares the element's table row (DIn and DInFlt, Key and KeyFlt).
std::optional<Family> rowPartner(Family f) {
    // Used both to block a row move onto a row that its partner already uses and to require the
    // partner's uses of the old row to move as well.
    switch (f) {
    case Family::DIn:
        return Family::DInFlt;
    case Family::DInFlt:
        return Family::DIn;
    case Family::Key:
        return Family::KeyFlt;
    case Family::KeyFlt:
        return Family::Key;
    default:
        return std::nullopt;
    }
}

template <typename T, std::size_t N> void swapRecords(std::array<T, N>& table, int a, int b) {
    // When recordAt yields no record for either position, nothing is swapped.
    T* x = recordAt(table, a);
    T* y = recordAt(table, b);
    if (x != nullptr && y != nullptr) {
        std::swap(*x, *y);
    }
}

template <std::size_t N> void swapNotes(ElementNotes<N>& notes, int a, int b) {
    // The three note arrays are swapped position by position, so each element's flag, ladder
    // comment and comment stay together.
    swapRecords(notes.ShowLadderComment, a, b);
    swapRecords(notes.LadderComment, a, b);
    swapRecords(notes.Comment, a, b);
}

// The table row of an element: its parameters, ladder comment and comment. Screens move with all
// four sub screens, alarms with all four channels. PTC inputs have no row.
void swapRows(Project& p, Family f, int a, int b) {
    // DIn and DInFlt share DiscreteInputTable, and Key and KeyFlt share KeyTable, so either family
    // of a pair swaps the same row.
    switch (f) {
    case Family::DIn:
    case Family::DInFlt:
        swapRecords(p.DiscreteInputTable, a, b);
        break;
    case Family::DQ:
        swapRecords(p.DiscreteOutputTable, a, b);
        break;
    case Family::Aux:
        swapRecords(p.AuxiliaryTable, a, b);
        break;
    case Family::Tmr:
        swapRecords(p.TimerTable, a, b);
        break;
    case Family::Cnt:
        swapRecords(p.CounterTable, a, b);
        break;
    case Family::CntCmp:
        swapRecords(p.CounterComparatorTable, a, b);
        break;
    case Family::FstCnt:
        swapRecords(p.FastCounterTable, a, b);
        break;
    case Family::SmAQ:
        swapNotes(p.StateMachineTable.OutputNotesA, a, b);
        break;
    case Family::SmBQ:
        swapNotes(p.StateMachineTable.OutputNotesB, a, b);
        break;
    case Family::SmAIn:
        swapNotes(p.StateMachineTable.InputNotesA, a, b);
        break;
    case Family::SmBIn:
        swapNotes(p.StateMachineTable.InputNotesB, a, b);
        break;
    case Family::Key:
    case Family::KeyFlt:
        swapRecords(p.KeyTable, a, b);
        break;
    case Family::AnCmp:
        swapRecords(p.AnalogComparatorTable, a, b);
        break;
    case Family::Pswd:
        swapRecords(p.PasswordFlagTable, a, b);
        break;
    case Family::CfgFlg:
        swapRecords(p.ConfigurationFlagTable, a, b);
        break;
    case Family::RTCWA:
        swapRecords(p.WeeklyAlarmTable, a, b);
        break;
    case Family::RTCYA:
        swapRecords(p.YearlyAlarmTable, a, b);
        break;
    case Family::NetIn:
        swapRecords(p.NetworkInputTable, a, b);
        break;
    case Family::Sys:
        swapRecords(p.SystemFlagTable, a, b);
        break;
    case Family::Scr:
        // Screens 1..32 are entries 1..32 of the table (entry 0 is the welcome screen).
        if (a >= 1 && a <= 32 && b >= 1 && b <= 32) {
            std::swap(p.RunTimeScreenTable[static_cast<std::size_t>(a)],
                      p.RunTimeScreenTable[static_cast<std::size_t>(b)]);
        }
        break;
    case Family::TmrTick:
        swapRecords(p.TimerTickTable, a, b);
        break;
    case Family::AnIn:
        swapRecords(p.AnalogInputTable, a, b);
        break;
    // planReplace leaves movesRow false for PTC, so replaceOperand never reaches this case.
    case Family::PTC:
        break;
    }
}

// The timer unit that counts the pulses of a fast counter or a timer tick.
std::int32_t unitOf(const Element& e) {
    // The unit follows the new element's number: FstCnt1 gives 4 + 1 = unit 5.
    if (e.family == Family::FstCnt) {
        return 4 + e.number;
    }
    return 6 + e.number; // TmrTick1, 2: units 7, 8
}

// Rewrites one use so that it names `to`. The use was found in this project, so its position is
// valid; the lookups still go through bounds checks.
void rewrite(Project& p, const Use& u, const Element& to) {
    // Each use kind keeps its element in a different field. Most cases write to.number there.
    // State and timer units store a unit code from unitOf instead, and state outputs swap two
    // output slots.
    switch (u.kind) {
    case UseKind::Contact:
        contactCell(p, u.column, u.line).Number = to.number;
        break;
    case UseKind::Coil:
        coilCell(p, u.line).Number = to.number;
        break;
    case UseKind::StateCondition:
    case UseKind::StateUnit:
    case UseKind::StateOutput: {
        // Machine 0 uses line table A; any other value uses table B.
        auto& lines = p.StateMachineTable.Lines[u.machine == 0 ? 0U : 1U];
        StateLine* s = recordAt(lines, u.line);
        if (s == nullptr) {
            break;
        }
        if (u.kind == UseKind::StateCondition) {
            (u.column == 1 ? s->C1Source : s->C2Source) = to.number - 3; // coil 5..20 is source 2..17
        } else if (u.kind == UseKind::StateUnit) {
            s->Unit = unitOf(to);
        } else {
            // The slot at u.column and the slot of the new output number exchange their values, so
            // the new output takes over the old output's setting on this line.
            std::int32_t* a = recordAt(s->Outputs, u.column);
            std::int32_t* b = recordAt(s->Outputs, to.number);
            if (a != nullptr && b != nullptr) {
                std::swap(*a, *b);
            }
        }
        break;
    }
    case UseKind::TimerUnit:
        // A timer unit use points to timer table row u.line, whose unit is set to that of the new
        // fast counter or tick.
        if (TimerRecord* t = recordAt(p.TimerTable, u.line)) {
            t->Unit = unitOf(to);
        }
        break;
    case UseKind::CounterComparator:
        // Column 1 names parameter A; any other column names parameter B.
        if (CounterComparatorRecord* r = recordAt(p.CounterComparatorTable, u.line)) {
            (u.column == 1 ? r->ParamANo : r->ParamBNo) = to.number;
        }
        break;
    case UseKind::AnalogComparator:
        // Column 1 is parameter A, 2 is parameter B, and any other column is the hysteresis.
        if (AnalogComparatorRecord* r = recordAt(p.AnalogComparatorTable, u.line)) {
            (u.column == 1 ? r->ParamANo : u.column == 2 ? r->ParamBNo : r->HysteresisNo) = to.number;
        }
        break;
    case UseKind::MenuLine:
        // For menu uses, u.line is the level and u.column is the menu line within it.
        if (auto* level = recordAt(p.MenuDesignTable, u.line)) {
            if (MenuLine* l = recordAt(*level, u.column)) {
                l->ParamNo = to.number;
            }
        }
        break;
    case UseKind::ScreenParameter:
        // u.line is the screen and u.column the sub screen. As in swapRows, screen 0 is excluded.
        if (u.line >= 1 && u.line <= 32) {
            if (SubScreen* s = recordAt(p.RunTimeScreenTable[static_cast<std::size_t>(u.line)], u.column)) {
                s->ParamNo = to.number;
            }
        }
        break;
    case UseKind::ScreenBacklight:
        break; // always Aux48; never in a plan's changes
    }
}

BiText named(const Element& e) {
    return BiText::same(elementName(e));
}

// Clears what the partial plan gathered, leaving the reason and the blocking places, so no stale
// changes or counts survive a refusal. staying is left as gathered.
ReplacePlan refuse(ReplacePlan plan, BiText reason, std::vector<Use> blocking = {}) {
    plan.refused = true;
    plan.reason = std::move(reason);
    plan.blocking = std::move(blocking);
    plan.changes.clear();
    plan.movesRow = false;
    plan.contacts = plan.coils = plan.references = 0;
    return plan;
}

BiText rangeText(const Element& e) {
    const FamilyInfo& f = familyInfo(e.family);
    // State machine inputs always show 1..16 instead of the family's count.
    const bool machineInput = e.family == Family::SmAIn || e.family == Family::SmBIn;
    const std::string range = machineInput ? "1..16" : "1.." + std::to_string(f.count);
    return BiText{familyRange(e.family), std::string(f.prefix) + " numaraları " + range};
}

} // namespace

BiText ReplacePlan::summary() const {
    // The English word is singular only for exactly 1, while the Turkish word never changes. So 3
    // contacts and 1 coil read "3 contacts, 1 coil, 0 references" and "3 kontak, 1 çıkış, 0
    // referans".
    const auto count = [](int n, const char* en1, const char* enN, const char* tr) {
        return BiText{std::to_string(n) + " " + (n == 1 ? en1 : enN), std::to_string(n) + " " + tr};
    };
    BiText s = count(contacts, "contact", "contacts", "kontak") + BiText::same(", ") +
               count(coils, "coil", "coils", "çıkış") + BiText::same(", ") +
               count(references, "reference", "references", "referans");
    if (movesRow) {
        s += BiText{", the table row", ", tablo satırı"};
    }
    return s;
}

ReplacePlan planReplace(const Project& p, const ReplaceRequest& r) {
    ReplacePlan plan;
    const Element& from = r.from;
    const Element& to = r.to;
    // The checks run in a fixed order, so the first failure names the reason: family, existence of
    // both elements, sameness, line range, then at least one kind of use asked for.
    if (from.family != to.family) {
        return refuse(plan, named(from) + BiText{" and ", " ve "} + named(to) +
                                BiText{" are not of the same kind.", " aynı türden değil."});
    }
    for (const Element& e : {from, to}) {
        if (!isValid(e)) {
            return refuse(plan, named(e) + BiText{" does not exist: ", " yok: "} + rangeText(e) +
                                    BiText::same("."));
        }
    }
    if (from == to) {
        return refuse(plan, BiText{"Nothing to replace: the old and the new element are the same.",
                                   "Değiştirilecek bir şey yok: eski ve yeni eleman aynı."});
    }
    // For example, firstLine 10 with lastLine 5 is refused. The defaults 1..kLadderLines span the
    // whole diagram.
    if (r.firstLine < 1 || r.lastLine > kLadderLines || r.firstLine > r.lastLine) {
        return refuse(
            plan, BiText{"The lines are a range within 1..256.", "Satırlar 1..256 içinde bir aralıktır."});
    }
    // withParameters alone is enough: it moves references and the row even when contacts and coils
    // are both off.
    if (!r.contacts && !r.coils && !r.withParameters) {
        return refuse(plan, BiText{"Nothing to replace: neither contacts nor coils.",
                                   "Değiştirilecek bir şey yok: ne kontak ne çıkış."});
    }

    // One cross reference serves both passes below.
    const std::vector<Use> all = crossReference(p);
    for (const Use& u : all) {
        if (u.element != from) {
            continue;
        }
        // The line range filters only ladder contacts and coils. References outside the ladder
        // move with withParameters whatever their line, and a screen backlight never moves.
        const bool inRange = u.line >= r.firstLine && u.line <= r.lastLine;
        const bool moves = u.kind == UseKind::Contact           ? r.contacts && inRange
                           : u.kind == UseKind::Coil            ? r.coils && inRange
                           : u.kind == UseKind::ScreenBacklight ? false
                                                                : r.withParameters;
        (moves ? plan.changes : plan.staying).push_back(u);
        // The counts feed summary and the blocking test below, where plan.coils > 0 decides
        // whether moving coils can merge two drivers.
        if (moves) {
            ++(u.kind == UseKind::Contact ? plan.contacts
               : u.kind == UseKind::Coil  ? plan.coils
                                          : plan.references);
        }
    }

    // Two drivers must not become one element: moving coils onto an element the ladder already
    // uses, or a table row onto one that anything uses, would merge the two.
    const bool hasCoils = familyInfo(from.family).coilKind != 0;
    std::vector<Use> blocking;
    for (const Use& u : all) {
        const bool isTo = u.element == to;
        const bool sharesRow =
            rowPartner(to.family) && u.element == Element{*rowPartner(to.family), to.number};
        // With parameters, any use of the new element or its row partner blocks. Without them,
        // only ladder uses of the new element block, and only when coils of a family that has
        // coils actually move. For example, moving two Aux3 coils onto Aux7 while Aux7 is used by
        // one contact is refused with that contact listed.
        if ((r.withParameters && (isTo || sharesRow)) ||
            (isTo && hasCoils && r.coils && plan.coils > 0 && u.inLadder())) {
            blocking.push_back(u);
        }
    }
    if (!blocking.empty()) {
        return refuse(plan,
                      named(to) + BiText{" is already used; replacing ", " zaten kullanılıyor; "} +
                          named(from) +
                          BiText{" by it would make one element of two. It is used at:",
                                 " yerine konursa iki eleman bir olur. Kullanıldığı yerler:"},
                      blocking);
    }
    if (r.withParameters) {
        // The row moves: a use left behind would read the new element's old row.
        std::vector<Use> left = plan.staying;
        // Uses of the old element's row partner read the same row. Since the plan rewrites only
        // uses of the old element itself, any such use refuses the request.
        if (rowPartner(from.family)) {
            for (const Use& u : all) {
                if (u.element == Element{*rowPartner(from.family), from.number}) {
                    left.push_back(u);
                }
            }
        }
        if (!left.empty()) {
            return refuse(plan,
                          BiText{"With the parameters every use of ", "Parametrelerle birlikte "} +
                              named(from) +
                              BiText{" must move (or of the element sharing its row); these would stay:",
                                     " elemanının (veya satırını paylaşan elemanın) her kullanımı taşınmalı; "
                                     "şunlar kalırdı:"},
                          left);
        }
        // PTC has no row, so with parameters it moves only its references.
        plan.movesRow = from.family != Family::PTC;
    }
    // Without any rewritten use and without a row move the edit would change nothing, so it is
    // refused.
    if (plan.changes.empty() && !plan.movesRow) {
        return refuse(plan, named(from) + BiText{" is not used where it would be replaced.",
                                                 " değiştirilecek yerde kullanılmıyor."});
    }
    return plan;
}

ReplacePlan replaceOperand(ProjectDocument& doc, const ReplaceRequest& request) {
    // Plans again from the document's current project; the plan returned is the one that was
    // applied.
    ReplacePlan plan = planReplace(doc.project(), request);
    if (plan.refused) {
        return plan;
    }
    // Names the ladder and each table that rewrite or swapRows can write.
    const BlockSet blocks =
        block::Ladder | BlockSet::of({block::StateMachineTable,     block::TimerTable,
                                      block::CounterTable,          block::CounterComparatorTable,
                                      block::AnalogComparatorTable, block::MenuDesignTable,
                                      block::RunTimeScreenTable,    block::DiscreteInputTable,
                                      block::DiscreteOutputTable,   block::AuxiliaryTable,
                                      block::FastCounterTable,      block::KeyTable,
                                      block::PasswordFlagTable,     block::ConfigurationFlagTable,
                                      block::WeeklyAlarmTable,      block::YearlyAlarmTable,
                                      block::NetworkInputTable,     block::SystemFlagTable,
                                      block::TimerTickTable,        block::AnalogInputTable});
    doc.edit(blocks, [&](Project& p) {
        for (const Use& u : plan.changes) {
            rewrite(p, u, request.to);
        }
        // The swap leaves the new element's former row under the old number. Any use still naming
        // the new element would have blocked the plan, and no use of the old element is left
        // outside the plan's changes.
        if (plan.movesRow) {
            swapRows(p, request.from.family, request.from.number, request.to.number);
        }
    });
    return plan;
}

} // namespace ladder
