// Where elements are used, replacing an operand, searching texts, and where a warning leads.

#include "checks/warnings.h"
#include "cli/cli.h"
#include "editing/cross_reference.h"
#include "editing/ladder_edit.h"
#include "editing/replace_operand.h"
#include "editing/text_search.h"
#include "editing/warning_places.h"
#include "model/codepage.h"
#include "model/document.h"
#include "model/file_io.h"
#include "model/new_project.h"
#include "model/workfile.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

namespace ladder {
namespace {

// A project that uses each kind of reference once.
void useEveryReference(Project& p) {
    contactCell(p, 1, 1) = {kind::DIn, 2, contact_mode::NormallyOpen};
    contactCell(p, 2, 1) = {kind::CntCmp, 4, contact_mode::NormallyClosed};
    coilCell(p, 1) = {kind::Tmr, 3, 2}; // GATE
    contactCell(p, 3, 2) = {kind::AnCmp, 5, contact_mode::NormallyOpen};
    // SmAIn names show the stored number minus four: stored 7 prints as SmAIn3, and elsewhere in
    // this file stored 9 prints as SmAIn5.
    coilCell(p, 2) = {kind::SmA, 7, 0}; // SmAIn3
    contactCell(p, 1, 3) = {kind::Tmr, 3, contact_mode::RisingEdge};
    coilCell(p, 3) = {kind::Aux, 48, 4}; // SET, pulse
    // Row index 4 of the first state table is reported as "state-a 5". Its source, unit and output
    // each become one use on that state.
    StateLine& s = p.StateMachineTable.Lines[0][4];
    s.C1Source = 4; // In3
    s.C1Status = 2;
    s.Unit = 7; // TmrTick1
    s.Outputs[1] = 2;
    // Timer table index 5 is reported as "timer 6". Its unit value appears as a use of FstCnt1.
    p.TimerTable[5].Unit = 5; // FstCnt1
    // Counter comparator index 3 is row 4. Per the expected list, parameter A (kind 1, number 9)
    // is read as Cnt9 and parameter B (kind 2, number 11) as CntCmp11.
    p.CounterComparatorTable[3].ParamAKind = 1;
    p.CounterComparatorTable[3].ParamANo = 9;
    p.CounterComparatorTable[3].ParamBKind = 2;
    p.CounterComparatorTable[3].ParamBNo = 11;
    // Analog comparator index 4 is row 5. It yields three uses: parameter A as AnIn3, parameter B
    // as PTC2, and the hysteresis number 8 as AnCmp8.
    AnalogComparatorRecord& a = p.AnalogComparatorTable[4];
    a.ParamAKind = 1;
    a.ParamANo = 3;
    a.ParamBKind = 0;
    a.ParamBNo = 2;
    a.Operator = 6;
    a.HysteresisNo = 8;
    // Menu index [1][0] is reported as "menu 2:1", with both indices shown one-based.
    MenuLine& m = p.MenuDesignTable[1][0];
    m.EndMark = 0;
    m.ParamKind = 0;
    m.ParamNo = 3;
    // Screen index [4][0] is reported as "screen 4:1": the screen keeps its index and the
    // sub-screen is shown one-based. Per the expected list, its parameter and backlight become
    // uses of AnCmp8 and Aux48.
    SubScreen& sc = p.RunTimeScreenTable[4][0];
    sc.ParamKind = 18;
    sc.ParamNo = 8;
    sc.Backlight = 3;
    // Per the expected list, this setting and the sub-screen backlight above both appear as uses
    // of Aux48.
    p.ScreenSettings.IOScreenBacklight = 2;
}

// Joins the name, the kind of place, the position and the detail with single spaces, for example
// "Tmr3 coil 1 gate".
std::string lineOf(const Use& u) {
    return elementName(u.element) + " " + useWhere(u) + " " + usePosition(u) + " " + useDetail(u);
}

std::vector<std::string> linesOf(const std::vector<Use>& uses) {
    std::vector<std::string> lines;
    for (const Use& u : uses) {
        lines.push_back(lineOf(u));
    }
    return lines;
}

// The expected order runs through the ladder line by line, with a line's contacts before its coil.
// It then continues through the state tables, the timer, counter-comparator and analog-comparator
// tables, the menu, the screens and the I/O screen.
TEST(CrossReference, EveryKindOfReferenceOnce) {
    auto p = makeNewProject();
    useEveryReference(*p);
    const std::vector<std::string> expected = {
        "DIn2 contact 1:1 NO",
        "CntCmp4 contact 1:2 NC",
        "Tmr3 coil 1 gate",
        "AnCmp5 contact 2:3 NO",
        "SmAIn3 coil 2 coil",
        "Tmr3 contact 3:1 rising",
        "Aux48 coil 3 set-pulse",
        "SmAIn3 state-a 5 C1:rising",
        "TmrTick1 state-a 5 unit",
        "SmAQ2 state-a 5 PLS",
        "FstCnt1 timer 6 unit",
        "Cnt9 counter-comparator 4 A:CntPrst",
        "CntCmp11 counter-comparator 4 B:CntCmpPrst",
        "AnIn3 analog-comparator 5 A:AnIn",
        "PTC2 analog-comparator 5 B:PTC",
        "AnCmp8 analog-comparator 5 hysteresis",
        "Tmr3 menu 2:1 tA",
        "AnCmp8 screen 4:1 preset",
        "Aux48 screen 4:1 backlight",
        "Aux48 io-screen 0 backlight",
    };
    EXPECT_EQ(linesOf(crossReference(*p)), expected);
    // usesOf keeps the overall order and filters it to one element.
    EXPECT_EQ(linesOf(usesOf(*p, {Family::Tmr, 3})),
              (std::vector<std::string>{"Tmr3 coil 1 gate", "Tmr3 contact 3:1 rising", "Tmr3 menu 2:1 tA"}));

    // A new project uses nothing: the comparators' default parameters count only for a contact.
    EXPECT_TRUE(crossReference(*makeNewProject()).empty());
}

TEST(CrossReference, UsesLeadToTheirPlace) {
    auto p = makeNewProject();
    useEveryReference(*p);
    const std::vector<Use> uses = crossReference(*p);
    ASSERT_EQ(uses.size(), 20u);
    EXPECT_EQ(placeOf(uses[1]), Place::at({grid::contactGridColumn(2), 1}));
    EXPECT_EQ(placeOf(uses[2]), Place::at({grid::CoilColumn, 1}));
    EXPECT_EQ(placeOf(uses[7]), Place::in(Designer::StateMachineA, 5));
    EXPECT_EQ(placeOf(uses[10]), Place::of({Family::Tmr, 6}));
    EXPECT_EQ(placeOf(uses[11]), Place::of({Family::CntCmp, 4}));
    EXPECT_EQ(placeOf(uses[13]), Place::of({Family::AnCmp, 5}));
    EXPECT_EQ(placeOf(uses[16]), Place::in(Designer::MenuDesigner, 2, 1));
    EXPECT_EQ(placeOf(uses[17]), Place::in(Designer::RunTimeScreens, 4, 1));
}

TEST(CrossReference, ElementListCountsAndFlags) {
    auto p = makeNewProject();
    useEveryReference(*p);
    // These three extra cells give one element read but never driven, one driven but never read,
    // and a TmrTick coil that no unit refers to.
    contactCell(*p, 1, 10) = {kind::DQ, 6, 0}; // read, never driven
    coilCell(*p, 11) = {kind::Cnt, 2, 0};      // driven, never read
    coilCell(*p, 12) = {kind::TmrTick, 2, 0};  // no unit counts it
    setText(p->TimerTable[2].LadderComment, "pump delay");
    const std::vector<ElementSummary> list = elementList(*p);
    // Searches the list linearly. If the element is missing, it records a failure and returns a
    // default summary so the remaining checks still run.
    const auto find = [&](Family f, int n) {
        for (const ElementSummary& s : list) {
            if (s.element == Element{f, n}) {
                return s;
            }
        }
        ADD_FAILURE() << elementName({f, n});
        return ElementSummary{};
    };
    struct Case {
        Element e;
        int contacts, coils, references;
        bool noCoil, neverRead;
    };
    // TmrTick1 has only a state-machine reference and is flagged noCoil, while Cnt9, also read
    // only by a reference, is not. The unused NetIn48 still has a summary, with zero counts and no
    // flag.
    const Case cases[] = {
        {{Family::Tmr, 3}, 1, 1, 1, false, false},
        {{Family::DQ, 6}, 1, 0, 0, true, false},
        {{Family::Cnt, 2}, 0, 1, 0, false, true},
        {{Family::Aux, 48}, 0, 1, 2, false, false}, // the backlights read it
        {{Family::SmAIn, 7}, 0, 1, 1, false, false},
        {{Family::TmrTick, 1}, 0, 0, 1, true, false},
        {{Family::TmrTick, 2}, 0, 1, 0, false, true},
        {{Family::Cnt, 9}, 0, 0, 1, false, false},
        {{Family::NetIn, 48}, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(elementName(c.e));
        const ElementSummary s = find(c.e.family, c.e.number);
        EXPECT_EQ(s.contacts, c.contacts);
        EXPECT_EQ(s.coils, c.coils);
        EXPECT_EQ(s.references, c.references);
        EXPECT_EQ(s.noCoil, c.noCoil);
        EXPECT_EQ(s.neverRead, c.neverRead);
    }
    EXPECT_EQ(find(Family::Tmr, 3).ladderComment.text, "pump delay");
    // Every family, every number, once.
    int total = 0;
    // The list length must equal the sum of all family counts: one summary for each number of each
    // family.
    for (int f = 0; f < kFamilyCount; ++f) {
        total += familyInfo(static_cast<Family>(f)).count;
    }
    EXPECT_EQ(static_cast<int>(list.size()), total);
}

// Every generated name must parse back to its element. The case table then checks several things.
// Parsing ignores case and accepts other names for some elements. It maps the shown SmAIn number
// back to the stored one (SmAIn1 to 5, SmAIn17 to 21). Numbers outside a family's range still
// parse but are not valid. A missing number, trailing text, a sign, an overlong number, an unknown
// prefix and the empty string give nullopt.
TEST(CrossReference, ElementNamesParseBack) {
    for (int f = 0; f < kFamilyCount; ++f) {
        const FamilyInfo& info = familyInfo(static_cast<Family>(f));
        for (int n = 1; n <= info.count; ++n) {
            const Element e{info.family, n};
            ASSERT_EQ(parseElement(elementName(e)), e) << elementName(e);
        }
    }
    struct Case {
        const char* name;
        std::optional<Element> element;
        bool valid;
    };
    const Case cases[] = {
        {"tmr3", Element{Family::Tmr, 3}, true},
        {"DINFLT28", Element{Family::DInFlt, 28}, true},
        {"SmAIn1", Element{Family::SmAIn, 5}, true},
        {"smben", Element{Family::SmBIn, 4}, true},
        {"ErrRTC", Element{Family::Sys, 7}, true},
        {"Sys3", Element{Family::Sys, 3}, true},
        {"Tmr33", Element{Family::Tmr, 33}, false},
        {"SmAIn17", Element{Family::SmAIn, 21}, false},
        {"SmAIn0", Element{Family::SmAIn, 0}, false},
        {"Tmr0", Element{Family::Tmr, 0}, false},
        {"Tmr", std::nullopt, false},
        {"Tmr3x", std::nullopt, false},
        {"Tmr-3", std::nullopt, false},
        {"Tmr99999999999", std::nullopt, false},
        {"Foo1", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Element> e = parseElement(c.name);
        EXPECT_EQ(e, c.element);
        if (e) {
            // Validity is checked only when parsing succeeded.
            EXPECT_EQ(isValid(*e), c.valid);
        }
    }
}

// --- Replace ---

ProjectImage imageOf(const Project& p) {
    // A snapshot of the whole project; comparing two images shows whether a round trip restored
    // every stored value.
    ProjectImage image;
    TakeProjectSnapshot(p, image);
    return image;
}

// Counts only Edited events, so the replace must show up as exactly one edit.
struct Recorder final : ProjectListener {
    int edits = 0;
    void projectChanged(const ChangeEvent& e) override { edits += e.kind == ChangeKind::Edited ? 1 : 0; }
};

// Tmr3 becomes Tmr7 with its parameters. Timer rows index 2 and 6 swap, so comment and mode follow
// the element while each cell keeps its coil or contact mode. Replacing back restores the exact
// image.
TEST(ReplaceOperand, RoundTripsAndIsOneEdit) {
    ProjectDocument doc;
    doc.edit(BlockSet::all(), [](Project& p) {
        useEveryReference(p);
        setText(p.TimerTable[2].Comment, "timer three");
        p.TimerTable[2].Mode = 4;
        setText(p.TimerTable[6].Comment, "row of seven");
    });
    Recorder recorder;
    doc.addListener(&recorder);
    const ProjectImage before = imageOf(doc.project());

    ReplaceRequest r{{Family::Tmr, 3}, {Family::Tmr, 7}};
    r.withParameters = true;
    const ReplacePlan plan = replaceOperand(doc, r);
    ASSERT_FALSE(plan.refused) << plan.reason.en;
    EXPECT_EQ(recorder.edits, 1);
    EXPECT_EQ(plan.contacts, 1);
    EXPECT_EQ(plan.coils, 1);
    EXPECT_EQ(plan.references, 1);
    EXPECT_TRUE(plan.movesRow);
    // The summary counts contacts, coils and references, and names the table row when the
    // parameters moved.
    EXPECT_EQ(plan.summary().en, "1 contact, 1 coil, 1 reference, the table row");
    const Project& p = doc.project();
    EXPECT_EQ(coilCell(p, 1).Number, 7);
    EXPECT_EQ(coilCell(p, 1).CoilMode, 2);
    EXPECT_EQ(contactCell(p, 1, 3).Number, 7);
    EXPECT_EQ(contactCell(p, 1, 3).Mode, contact_mode::RisingEdge);
    EXPECT_EQ(p.MenuDesignTable[1][0].ParamNo, 7);
    EXPECT_EQ(text(p.TimerTable[6].Comment), "timer three");
    EXPECT_EQ(p.TimerTable[6].Mode, 4);
    EXPECT_EQ(text(p.TimerTable[2].Comment), "row of seven"); // the rows changed places
    EXPECT_TRUE(usesOf(p, {Family::Tmr, 3}).empty());

    ReplaceRequest back{{Family::Tmr, 7}, {Family::Tmr, 3}};
    back.withParameters = true;
    ASSERT_FALSE(replaceOperand(doc, back).refused);
    EXPECT_EQ(imageOf(doc.project()), before);
    doc.removeListener(&recorder);
}

TEST(ReplaceOperand, ReferencesOfEveryTableMove) {
    struct Case {
        Element from, to;
        std::vector<std::string> after; // the new element's uses
    };
    const Case cases[] = {
        {{Family::SmAIn, 7}, {Family::SmAIn, 9}, {"SmAIn5 coil 2 coil", "SmAIn5 state-a 5 C1:rising"}},
        {{Family::TmrTick, 1}, {Family::TmrTick, 2}, {"TmrTick2 state-a 5 unit"}},
        {{Family::SmAQ, 2}, {Family::SmAQ, 9}, {"SmAQ9 state-a 5 PLS"}},
        {{Family::FstCnt, 1}, {Family::FstCnt, 2}, {"FstCnt2 timer 6 unit"}},
        {{Family::Cnt, 9}, {Family::Cnt, 1}, {"Cnt1 counter-comparator 4 A:CntPrst"}},
        {{Family::AnIn, 3}, {Family::AnIn, 4}, {"AnIn4 analog-comparator 5 A:AnIn"}},
        {{Family::AnCmp, 8},
         {Family::AnCmp, 16},
         {"AnCmp16 analog-comparator 5 hysteresis", "AnCmp16 screen 4:1 preset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(elementName(c.from));
        ProjectDocument doc;
        doc.edit(BlockSet::all(), useEveryReference);
        const ProjectImage before = imageOf(doc.project());
        ReplaceRequest r{c.from, c.to};
        r.withParameters = true;
        const ReplacePlan plan = replaceOperand(doc, r);
        ASSERT_FALSE(plan.refused) << plan.reason.en;
        EXPECT_EQ(linesOf(usesOf(doc.project(), c.to)), c.after);
        EXPECT_TRUE(usesOf(doc.project(), c.from).empty());
        ASSERT_FALSE(replaceOperand(doc, {c.to, c.from, 1, kLadderLines, true, true, true}).refused);
        EXPECT_EQ(imageOf(doc.project()), before);
    }
}

// Six lines each carry an Aux4 contact at column 2 and an Aux4 coil.
TEST(ReplaceOperand, LinesContactsAndCoilsOptions) {
    auto p = makeNewProject();
    for (int line = 1; line <= 6; ++line) {
        contactCell(*p, 2, line) = {kind::Aux, 4, 0};
        coilCell(*p, line) = {kind::Aux, 4, line % 2 == 0 ? 2 : 3};
    }
    ProjectDocument doc;
    doc.edit(BlockSet::all(), [&](Project& q) { q = *p; });

    ReplaceRequest range{{Family::Aux, 4}, {Family::Aux, 9}, 2, 4};
    range.coils = false;
    const ReplacePlan plan = replaceOperand(doc, range);
    ASSERT_FALSE(plan.refused) << plan.reason.en;
    EXPECT_EQ(plan.contacts, 3);
    EXPECT_EQ(plan.coils, 0);
    for (int line = 1; line <= 6; ++line) {
        EXPECT_EQ(contactCell(doc.project(), 2, line).Number, line >= 2 && line <= 4 ? 9 : 4) << line;
        EXPECT_EQ(coilCell(doc.project(), line).Number, 4);
    }
    // Contacts of Aux9 now exist: its coils may still come from Aux4 only with nothing driving Aux9.
    ReplaceRequest coils{{Family::Aux, 4}, {Family::Aux, 9}, 5, 6};
    coils.contacts = false;
    const ReplacePlan merged = planReplace(doc.project(), coils);
    EXPECT_TRUE(merged.refused);
    EXPECT_EQ(merged.blocking.size(), 3u);
    EXPECT_EQ(lineOf(merged.blocking[0]), "Aux9 contact 2:2 NO");
}

TEST(ReplaceOperand, Refusals) {
    auto p = makeNewProject();
    useEveryReference(*p);
    contactCell(*p, 1, 20) = {kind::Tmr, 5, 0};
    coilCell(*p, 21) = {kind::Tmr, 5, 0};
    contactCell(*p, 1, 22) = {kind::DInFlt, 6, 0};
    struct Case {
        const char* what;
        ReplaceRequest request;
        const char* reason; // the English text begins so
        std::size_t blocking;
    };
    ReplaceRequest params{{Family::DIn, 2}, {Family::DIn, 6}};
    params.withParameters = true;
    ReplaceRequest partial{{Family::Tmr, 3}, {Family::Tmr, 8}};
    partial.withParameters = true;
    partial.coils = false;
    const Case cases[] = {
        {"another kind", {{Family::Tmr, 3}, {Family::Cnt, 3}}, "Tmr3 and Cnt3 are not of the same kind", 0},
        {"out of range",
         {{Family::Tmr, 3}, {Family::Tmr, 33}},
         "Tmr33 does not exist: Tmr is numbered 1..32",
         0},
        {"the same", {{Family::Tmr, 3}, {Family::Tmr, 3}}, "Nothing to replace", 0},
        {"lines", {{Family::Tmr, 3}, {Family::Tmr, 7}, 5, 4}, "The lines are a range", 0},
        {"unused", {{Family::Tmr, 9}, {Family::Tmr, 7}}, "Tmr9 is not used", 0},
        {"unused in range", {{Family::Tmr, 3}, {Family::Tmr, 7}, 10, 256}, "Tmr3 is not used", 0},
        {"coils merge", {{Family::Tmr, 3}, {Family::Tmr, 5}}, "Tmr5 is already used", 2},
        {"row shared with DInFlt6", params, "DIn6 is already used", 1},
        {"uses would stay", partial, "With the parameters every use of Tmr3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReplacePlan plan = planReplace(*p, c.request);
        EXPECT_TRUE(plan.refused);
        // rfind with position 0 is a starts-with check on the English reason.
        EXPECT_EQ(plan.reason.en.rfind(c.reason, 0), 0u) << plan.reason.en;
        // Every refusal also carries a non-empty Turkish reason.
        EXPECT_FALSE(plan.reason.tr.empty());
        EXPECT_EQ(plan.blocking.size(), c.blocking);
        EXPECT_TRUE(plan.changes.empty());
    }
    // A refused replace changes nothing and tells no listener.
    ProjectDocument doc;
    doc.edit(BlockSet::all(), [&](Project& q) { q = *p; });
    Recorder recorder;
    doc.addListener(&recorder);
    const ProjectImage before = imageOf(doc.project());
    EXPECT_TRUE(replaceOperand(doc, {{Family::Tmr, 3}, {Family::Tmr, 5}}).refused);
    EXPECT_EQ(imageOf(doc.project()), before);
    EXPECT_EQ(recorder.edits, 0);
    doc.removeListener(&recorder);
    // Contacts alone may read an element that is already read elsewhere.
    EXPECT_FALSE(planReplace(*p, {{Family::DIn, 2}, {Family::DIn, 1}}).refused);
}

// --- Text search ---

TEST(TextSearch, FindsEveryKindOfTextInOrder) {
    // The search ignores case. Hits come in a fixed order: ladder comments, timer ladder comments,
    // counter-comparator preset comments, state tables, menu, then screens. Places are one-based,
    // except that the screen index is shown as stored ([2][1] becomes "Screen 2.2"). The analog
    // input comment "tank level" has no "pump" and is not found.
    auto p = makeNewProject();
    setText(commentCell(*p, 40), "start PUMP");
    setText(p->TimerTable[2].LadderComment, "pump delay");
    setText(p->CounterComparatorTable[0].PresetComment, "pump cycles");
    setText(p->StateMachineTable.Lines[1][2].Comment, "Pompa / pump");
    setText(p->MenuDesignTable[0][3].Line1, "PUMP SET");
    setText(p->RunTimeScreenTable[2][1].Line2, "pump on");
    setText(p->AnalogInputTable[1].Comment, "tank level");
    const std::vector<TextHit> hits = searchText(*p, "Pump");
    std::vector<std::string> where;
    for (const TextHit& h : hits) {
        where.push_back(h.where.en + ": " + h.text);
    }
    EXPECT_EQ(where, (std::vector<std::string>{
                         "Line 40 comment: start PUMP", "Tmr3 ladder comment: pump delay",
                         "CntCmpPrst1 comment: pump cycles", "State Machine B, state 3: Pompa / pump",
                         "Menu level 1, line 4: PUMP SET", "Screen 2.2: pump on"}));
    EXPECT_EQ(hits[0].place, Place::at({grid::CommentColumn, 40}));
    EXPECT_EQ(hits[1].place, Place::of({Family::Tmr, 3}));
    EXPECT_EQ(hits[3].place, Place::in(Designer::StateMachineB, 3));
    // nextHit returns the index after the current one and wraps from the last hit back to 0. A
    // start of -1 gives the first hit, and an empty list gives -1.
    EXPECT_EQ(nextHit(hits, -1), 0);
    EXPECT_EQ(nextHit(hits, 4), 5);
    EXPECT_EQ(nextHit(hits, 5), 0);
    EXPECT_EQ(nextHit({}, 3), -1);
    // An empty search text finds nothing rather than matching everything.
    EXPECT_TRUE(searchText(*p, "").empty());

    // Turkish letters in any case, and the four kinds of i.
    setText(commentCell(*p, 2), "ŞALTER IŞIK");
    // Lower-case Ş and dotless ı find the upper-case text. The next two lines show that dotted i
    // and capital İ also match a stored I.
    ASSERT_EQ(searchText(*p, "şalter ışık").size(), 1u);
    EXPECT_EQ(searchText(*p, "ışik").size(), 1u);
    EXPECT_EQ(searchText(*p, "İŞIK").size(), 1u);
}

// --- Warnings ---

TEST(WarningPlaces, LeadToTheCellOrTheRow) {
    // Each case is a warning of some kind and number, with an extra value for kind 10. A ladder
    // warning leads to the cell in this project where the element is found. A warning with no such
    // cell leads to the element's table row, and a state warning leads to the state in its
    // designer. Kinds 41 and 42, numbers past a family's range, int64 extremes and unknown kinds
    // lead to an empty Place.
    auto p = makeNewProject();
    contactCell(*p, 2, 5) = {kind::DQ, 2, 0};    // DQ2 read, never driven: kind 1
    coilCell(*p, 7) = {kind::Tmr, 4, 0};         // Tmr4 driven, never read: kind 9
    contactCell(*p, 3, 9) = {kind::RTCYA, 1, 0}; // no ErrRTC: kind 43
    struct Case {
        Warning w;
        Place place;
    };
    const Case cases[] = {
        {{1, 2}, Place::at({grid::contactGridColumn(2), 5})},
        {{9, 4}, Place::at({grid::CoilColumn, 7})},
        {{10, 4, 0}, Place::at({grid::CoilColumn, 7})},
        {{8, 6}, Place::of({Family::Tmr, 6})}, // no cell: the row
        {{23, 12}, Place::in(Designer::StateMachineA, 12)},
        {{32, 48}, Place::in(Designer::StateMachineB, 48)},
        {{35, 1}, Place::in(Designer::StateMachineA, 1)},
        {{37, 2}, Place::of({Family::TmrTick, 2})},
        {{39, 16}, Place::of({Family::AnCmp, 16})},
        {{43, 0}, Place::at({grid::contactGridColumn(3), 9})},
        {{44, 12}, Place::of({Family::Tmr, 12})},
        {{41, 1}, Place{}},
        {{42, 0}, Place{}},
        // Numbers and kinds out of range lead nowhere.
        {{1, 21}, Place{}},
        {{23, 49}, Place{}},
        {{37, std::numeric_limits<std::int64_t>::min()}, Place{}},
        {{8, std::numeric_limits<std::int64_t>::max()}, Place{}},
        {{0, 1}, Place{}},
        {{45, 1}, Place{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w.kind) + " " + std::to_string(c.w.number));
        EXPECT_EQ(warningPlace(*p, c.w), c.place);
    }
    // What the check finds leads somewhere in this project.
    for (const Warning& w : CheckWarnings(*p).warnings) {
        EXPECT_NE(warningPlace(*p, w).kind, Place::Kind::None) << w.kind;
    }
}

// --- Hostile stored values ---

TEST(CrossReference, HostileValuesStayInsideTheTables) {
    // A fixed seed makes each run write the same values.
    std::mt19937 rng(21);
    const std::int32_t extremes[] = {
        std::numeric_limits<std::int32_t>::min(), -1, 0, 1, 2, 4, 5, 17, 18, 20, 21, 24, 33, 48, 49,
        std::numeric_limits<std::int32_t>::max()};
    // Picks one of the boundary values, chosen by the random number modulo the table size.
    const auto pick = [&] { return extremes[rng() % std::size(extremes)]; };
    for (int round = 0; round < 20; ++round) {
        auto p = makeNewProject();
        // Each listed block is overwritten word by word: about a third of the words get a random
        // value, the rest a boundary value. Dividing by four ignores any trailing bytes that do
        // not fill a word.
        for (int index : {block::LadderContactGrid, block::LadderCoilColumn, block::StateMachineTable,
                          block::TimerTable, block::CounterComparatorTable, block::AnalogComparatorTable,
                          block::MenuDesignTable, block::RunTimeScreenTable, block::ScreenSettings}) {
            const auto bytes = blockBytes(*p, index);
            auto* words = reinterpret_cast<std::int32_t*>(bytes.data());
            for (std::size_t i = 0; i < bytes.size() / 4; ++i) {
                words[i] = rng() % 3 == 0 ? static_cast<std::int32_t>(rng()) : pick();
            }
        }
        // However corrupt the stored numbers, every reported use must name a valid element.
        const std::vector<Use> uses = crossReference(*p);
        for (const Use& u : uses) {
            ASSERT_TRUE(isValid(u.element));
        }
        EXPECT_FALSE(elementList(*p).empty());
        (void)searchText(*p, "a");
        // Kinds from -1 to 46 go past both ends of the kinds that lead anywhere.
        for (int k = -1; k <= 46; ++k) {
            (void)warningPlace(*p, {k, pick()});
        }
        ProjectDocument doc;
        doc.edit(BlockSet::all(), [&](Project& q) { q = *p; });
        for (int i = 0; i < 10 && !uses.empty(); ++i) {
            const Use& u = uses[rng() % uses.size()];
            // The target number, from 1 to 60, can exceed a family's range. Each replace must then
            // either be refused or have a valid target.
            ReplaceRequest r{u.element, {u.element.family, 1 + static_cast<int>(rng() % 60)}};
            r.withParameters = rng() % 2 == 0;
            const ReplacePlan plan = replaceOperand(doc, r);
            EXPECT_TRUE(plan.refused || isValid(r.to));
        }
    }
}

// --- The commands ---

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

// Runs one command with empty input and returns the exit code with everything written to output
// and error.
CliRun cli(std::vector<std::string> args) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::run(args, in, out, err);
    return {code, out.str(), err.str()};
}

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::vector<std::uint8_t> b;
    readWholeFile(path, b);
    return b;
}

// Builds a version-24 work file with a default Seed and writes its bytes as they are.
void writeProject(const Project& p, const std::string& path) {
    const std::vector<std::uint8_t> bytes = buildWorkFile(p, kFileVersionV24, Seed{});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Passed as --seed, so two saves of equal projects can be compared byte for byte.
constexpr const char* kSeed = "0102030405060708090a";

TEST(XrefCommands, XrefLinesAndElementList) {
    testing::TempDir dir;
    auto p = makeNewProject();
    useEveryReference(*p);
    setText(p->TimerTable[2].LadderComment, "pump delay");
    writeProject(*p, dir.file("p.ldr"));

    const CliRun tmr = cli({"xref", dir.file("p.ldr"), "tmr3"});
    EXPECT_EQ(tmr.code, 0);
    // Each line has tab-separated fields: name, place kind, position, detail, and the element's
    // ladder comment.
    EXPECT_EQ(tmr.out, "Tmr3\tcoil\t1\tgate\tpump delay\n"
                       "Tmr3\tcontact\t3:1\trising\tpump delay\n"
                       "Tmr3\tmenu\t2:1\ttA\tpump delay\n");
    const CliRun all = cli({"xref", dir.file("p.ldr")});
    EXPECT_EQ(all.code, 0);
    // Without an element, xref prints all 20 uses, one line each.
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 20);

    const CliRun used = cli({"xref", dir.file("p.ldr"), "--elements", "--used"});
    EXPECT_EQ(used.code, 0);
    // The element list prints name, contact, coil and reference counts, then the flag or "-", then
    // the comment. --used leaves out the unused Tmr4.
    EXPECT_NE(used.out.find("Tmr3\t1\t1\t1\t-\tpump delay\n"), std::string::npos);
    EXPECT_NE(used.out.find("TmrTick1\t0\t0\t1\tno-coil\t\n"), std::string::npos);
    EXPECT_EQ(used.out.find("Tmr4\t"), std::string::npos);

    // Exit code 2 covers an out-of-range or unknown name, an element given together with
    // --elements, and a missing file.
    EXPECT_EQ(cli({"xref", dir.file("p.ldr"), "Tmr33"}).code, 2);
    EXPECT_EQ(cli({"xref", dir.file("p.ldr"), "Nothing1"}).code, 2);
    EXPECT_EQ(cli({"xref", dir.file("p.ldr"), "Tmr3", "--elements"}).code, 2);
    EXPECT_EQ(cli({"xref", dir.file("missing.ldr")}).code, 2);
}

TEST(XrefCommands, ReplaceRoundTripRefusalAndUsage) {
    testing::TempDir dir;
    auto p = makeNewProject();
    useEveryReference(*p);
    writeProject(*p, dir.file("p.ldr"));
    // Saving the unchanged project with the same seed gives the bytes a round trip must reproduce.
    ASSERT_EQ(cli({"save", dir.file("p.ldr"), "-o", dir.file("same.ldr"), "--seed", kSeed}).code, 0);

    const CliRun there = cli({"replace", dir.file("p.ldr"), "Tmr3", "Tmr7", "-o", dir.file("a.ldr"),
                              "--with-parameters", "--seed", kSeed});
    ASSERT_EQ(there.code, 0) << there.err;
    // The plan summary goes to the error stream, prefixed "information:".
    EXPECT_EQ(there.err, "information: Tmr3 -> Tmr7: 1 contact, 1 coil, 1 reference, the table row\n");
    EXPECT_EQ(cli({"xref", dir.file("a.ldr"), "Tmr3"}).out, "");
    ASSERT_EQ(cli({"replace", dir.file("a.ldr"), "Tmr7", "Tmr3", "-o", dir.file("b.ldr"), "--with-parameters",
                   "--seed", kSeed})
                  .code,
              0);
    EXPECT_EQ(bytesOf(dir.file("b.ldr")), bytesOf(dir.file("same.ldr")));

    // The range and the contacts-only option.
    ASSERT_EQ(cli({"replace", dir.file("p.ldr"), "Tmr3", "Tmr8", "-o", dir.file("c.ldr"), "--lines", "3-3",
                   "--contacts"})
                  .code,
              0);
    EXPECT_EQ(cli({"xref", dir.file("c.ldr"), "Tmr8"}).out, "Tmr8\tcontact\t3:1\trising\t\n");

    // Refused: the places in the way are told, nothing is written.
    const CliRun refused = cli({"replace", dir.file("c.ldr"), "Tmr3", "Tmr8", "-o", dir.file("d.ldr")});
    // A refusal exits with 1 and lists each blocking use, indented and tab-separated as in xref.
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "error: Tmr8 is already used; replacing Tmr3 by it would make one element of two. "
                           "It is used at:\n  Tmr8\tcontact\t3:1\trising\t\n");
    EXPECT_FALSE(fileExists(dir.file("d.ldr")));

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"replace", dir.file("p.ldr"), "Tmr3", "Tmr7"},
             {"replace", dir.file("p.ldr"), "Tmr3", "Tmr40", "-o", dir.file("e.ldr")},
             {"replace", dir.file("p.ldr"), "Tmr3", "Tmr7", "-o", dir.file("e.ldr"), "--contacts", "--coils"},
             {"replace", dir.file("p.ldr"), "Tmr3", "Tmr7", "-o", dir.file("e.ldr"), "--lines", "9-3"},
             {"replace", dir.file("p.ldr"), "Tmr3", "Tmr7", "-o", dir.file("e.ldr"), "--lines", "0-3"},
             {"replace", dir.file("p.ldr"), "Tmr3", "Tmr7", "-o", dir.file("e.ldr"), "--lines", "3"},
         }) {
        EXPECT_EQ(cli(args).code, 2) << args.back();
    }
    EXPECT_FALSE(fileExists(dir.file("e.ldr")));
}

TEST(XrefCommands, Search) {
    testing::TempDir dir;
    auto p = makeNewProject();
    setText(commentCell(*p, 3), "Fill the tank");
    writeProject(*p, dir.file("p.ldr"));
    const CliRun found = cli({"search", dir.file("p.ldr"), "TANK"});
    EXPECT_EQ(found.code, 0);
    // A hit prints its place, a tab and the whole text. --lang tr gives the place in Turkish.
    EXPECT_EQ(found.out, "Line 3 comment\tFill the tank\n");
    EXPECT_EQ(cli({"search", dir.file("p.ldr"), "TANK", "--lang", "tr"}).out,
              "Satır 3 açıklama\tFill the tank\n");
    // No match exits with 1, and an empty search text exits with 2.
    EXPECT_EQ(cli({"search", dir.file("p.ldr"), "valve"}).code, 1);
    EXPECT_EQ(cli({"search", dir.file("p.ldr"), ""}).code, 2);
}

} // namespace
} // namespace ladder
