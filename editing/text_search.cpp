/*
 * Searches every text field of a project for a piece of text, ignoring case, and lists each field
 * that contains it. The needle and each field are taken as code-page bytes and folded with the
 * same rules, so a plain substring search on the folded copies is a case-blind match. Searcher
 * holds the folded needle and collects the hits. searchText visits the fields in a fixed order,
 * and that order is the order of the hits: line comments, elements family by family, state machine
 * lines, menu lines, level prompts, then run-time screens. nextHit steps through the hits in a
 * cycle.
 */
#include "editing/text_search.h"

#include "editing/ladder_edit.h"
#include "model/codepage.h"

namespace ladder {
namespace {

// One code-page byte folded for comparing: ASCII and Turkish capitals to small letters, and the
// four kinds of i to one.
unsigned char fold(unsigned char c) {
    // ASCII capitals are lowered before the switch, so 'I' reaches the switch as 'i'. The switch
    // then makes the dotted and dotless forms compare equal to it, and any byte it does not name
    // is returned unchanged.
    if (c >= 'A' && c <= 'Z') {
        c = static_cast<unsigned char>(c - 'A' + 'a');
    }
    switch (c) {
    case 0xC7:
        return 0xE7; // Ç
    case 0xD0:
        return 0xF0; // Ğ
    case 0xD6:
        return 0xF6; // Ö
    case 0xDE:
        return 0xFE; // Ş
    case 0xDC:
        return 0xFC; // Ü
    case 0xDD:       // İ
    case 0xFD:       // ı
        return 'i';
    default:
        return c;
    }
}

// The fold is byte for byte, so the folded copy has the same length as its input.
std::string folded(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) {
        c = static_cast<char>(fold(static_cast<unsigned char>(c)));
    }
    return out;
}

class Searcher {
  public:
    // The needle is encoded and folded only once, here; each field is folded afresh on every look.
    explicit Searcher(std::string_view needleUtf8) : needle_(folded(cp1254::fromUtf8(needleUtf8).bytes)) {}

    template <std::size_t N> void look(const ShortString<N>& s, const Place& place, const BiText& where) {
        // An empty needle matches nothing, so searching for "" gives no hits rather than every
        // field. The hit keeps the field's own unfolded text.
        if (!needle_.empty() && folded(s.bytes()).find(needle_) != std::string::npos) {
            hits.push_back({place, where, text(s)});
        }
    }

    std::vector<TextHit> hits;

  private:
    std::string needle_;
};

// A null record, for a number the table has no record for, adds no hits.
template <typename Record> void lookRecord(Searcher& s, const Record* r, const Element& e) {
    if (r == nullptr) {
        return;
    }
    const std::string name = elementName(e);
    s.look(r->LadderComment, Place::of(e), BiText{name + " ladder comment", name + " diagram açıklaması"});
    s.look(r->Comment, Place::of(e), BiText{name + " comment", name + " açıklama"});
}

// The ladder comment and comment arrays are looked up separately, so either can be missing without
// hiding the other.
template <std::size_t N> void lookNotes(Searcher& s, const ElementNotes<N>& notes, const Element& e) {
    const std::string name = elementName(e);
    if (const auto* lc = recordAt(notes.LadderComment, e.number)) {
        s.look(*lc, Place::of(e), BiText{name + " ladder comment", name + " diagram açıklaması"});
    }
    if (const auto* c = recordAt(notes.Comment, e.number)) {
        s.look(*c, Place::of(e), BiText{name + " comment", name + " açıklama"});
    }
}

void lookElement(Searcher& s, const Project& p, const Element& e) {
    const int n = e.number;
    const std::string name = elementName(e);
    switch (e.family) {
    case Family::DIn:
        lookRecord(s, recordAt(p.DiscreteInputTable, n), e);
        break;
    case Family::DQ:
        lookRecord(s, recordAt(p.DiscreteOutputTable, n), e);
        break;
    case Family::Aux:
        lookRecord(s, recordAt(p.AuxiliaryTable, n), e);
        break;
    case Family::Tmr:
        lookRecord(s, recordAt(p.TimerTable, n), e);
        break;
    case Family::Cnt:
        lookRecord(s, recordAt(p.CounterTable, n), e);
        break;
    case Family::CntCmp:
        // The preset comment is described under its CntCmpPrst name rather than the comparator's
        // element name, although the place is still the comparator element.
        if (const auto* r = recordAt(p.CounterComparatorTable, n)) {
            lookRecord(s, r, e);
            s.look(r->PresetComment, Place::of(e),
                   BiText{"CntCmpPrst" + std::to_string(n) + " comment",
                          "CntCmpPrst" + std::to_string(n) + " açıklama"});
        }
        break;
    case Family::FstCnt:
        lookRecord(s, recordAt(p.FastCounterTable, n), e);
        break;
    case Family::SmAQ:
        lookNotes(s, p.StateMachineTable.OutputNotesA, e);
        break;
    case Family::SmBQ:
        lookNotes(s, p.StateMachineTable.OutputNotesB, e);
        break;
    case Family::SmAIn:
        lookNotes(s, p.StateMachineTable.InputNotesA, e);
        break;
    case Family::SmBIn:
        lookNotes(s, p.StateMachineTable.InputNotesB, e);
        break;
    case Family::Key:
        lookRecord(s, recordAt(p.KeyTable, n), e);
        break;
    case Family::AnCmp:
        // An analog comparator's preset and hysteresis comments are searched after its own
        // comments. They are described as AnCmpPrst and AnCmpHys but placed at the comparator.
        if (const auto* r = recordAt(p.AnalogComparatorTable, n)) {
            lookRecord(s, r, e);
            const std::string num = std::to_string(n);
            s.look(r->PresetComment, Place::of(e),
                   BiText{"AnCmpPrst" + num + " comment", "AnCmpPrst" + num + " açıklama"});
            s.look(r->HysteresisComment, Place::of(e),
                   BiText{"AnCmpHys" + num + " comment", "AnCmpHys" + num + " açıklama"});
        }
        break;
    case Family::Pswd:
        lookRecord(s, recordAt(p.PasswordFlagTable, n), e);
        break;
    case Family::CfgFlg:
        lookRecord(s, recordAt(p.ConfigurationFlagTable, n), e);
        break;
    case Family::RTCWA:
        // A weekly alarm's ladder comment is read from its first channel only, while each
        // channel's comment is searched. The channels are numbered from 1 in the description, so c
        // = 0 reads "channel 1".
        if (const auto* alarm = recordAt(p.WeeklyAlarmTable, n)) {
            s.look((*alarm)[0].LadderComment, Place::of(e),
                   BiText{name + " ladder comment", name + " diagram açıklaması"});
            for (std::size_t c = 0; c < alarm->size(); ++c) {
                const std::string ch = std::to_string(c + 1);
                s.look((*alarm)[c].Comment, Place::of(e),
                       BiText{name + " channel " + ch + " comment", name + " kanal " + ch + " açıklama"});
            }
        }
        break;
    case Family::RTCYA:
        // Only the first entry of a yearly alarm is searched, for both its ladder comment and its
        // comment.
        if (const auto* alarm = recordAt(p.YearlyAlarmTable, n)) {
            s.look((*alarm)[0].LadderComment, Place::of(e),
                   BiText{name + " ladder comment", name + " diagram açıklaması"});
            s.look((*alarm)[0].Comment, Place::of(e), BiText{name + " comment", name + " açıklama"});
        }
        break;
    case Family::NetIn:
        lookRecord(s, recordAt(p.NetworkInputTable, n), e);
        break;
    case Family::Sys:
        lookRecord(s, recordAt(p.SystemFlagTable, n), e);
        break;
    case Family::TmrTick:
        lookRecord(s, recordAt(p.TimerTickTable, n), e);
        break;
    case Family::AnIn:
        // An analog input has only its comment searched.
        if (const auto* r = recordAt(p.AnalogInputTable, n)) {
            s.look(r->Comment, Place::of(e), BiText{name + " comment", name + " açıklama"});
        }
        break;
    // DInFlt and KeyFlt share the rows of DIn and Key; screens are searched with the LCD texts.
    case Family::DInFlt:
    case Family::KeyFlt:
    case Family::Scr:
    case Family::PTC:
        break;
    }
}

} // namespace

std::vector<TextHit> searchText(const Project& p, std::string_view needle) {
    Searcher s(needle);
    // Ladder line comments come first, each placed at the comment column of its line.
    for (int line = 1; line <= kLadderLines; ++line) {
        const std::string n = std::to_string(line);
        s.look(commentCell(p, line), Place::at({grid::CommentColumn, line}),
               BiText{"Line " + n + " comment", "Satır " + n + " açıklama"});
    }
    // Families are visited in enum order, from 0 to kFamilyCount - 1, and elements are numbered
    // from 1 up to the family's count.
    for (int f = 0; f < kFamilyCount; ++f) {
        const FamilyInfo& info = familyInfo(static_cast<Family>(f));
        for (int n = 1; n <= info.count; ++n) {
            lookElement(s, p, {info.family, n});
        }
    }
    // m 0 and 1 select machine A and B. The state lines are stored from index 0, so line n is read
    // at index n - 1.
    for (int m = 0; m < 2; ++m) {
        const Designer d = m == 0 ? Designer::StateMachineA : Designer::StateMachineB;
        const std::string machine = m == 0 ? "A" : "B";
        for (int line = 1; line <= static_cast<int>(kStateLines); ++line) {
            const std::string n = std::to_string(line);
            s.look(p.StateMachineTable.Lines[static_cast<std::size_t>(m)][static_cast<std::size_t>(line - 1)]
                       .Comment,
                   Place::in(d, line),
                   BiText{"State Machine " + machine + ", state " + n,
                          "Durum Makinesi " + machine + ", durum " + n});
        }
    }
    // Each level has 32 lines. Both LCD rows share one place and one description, so a line whose
    // two rows both match gives two identical-looking hits.
    for (int level = 1; level <= 3; ++level) {
        for (int line = 1; line <= 32; ++line) {
            const MenuLine& l =
                p.MenuDesignTable[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(line - 1)];
            const Place place = Place::in(Designer::MenuDesigner, level, line);
            const BiText where{"Menu level " + std::to_string(level) + ", line " + std::to_string(line),
                               "Menü seviye " + std::to_string(level) + ", satır " + std::to_string(line)};
            s.look(l.Line1, place, where);
            s.look(l.Line2, place, where);
            s.look(l.Comment, place, where + BiText{" comment", " açıklama"});
        }
    }
    // Password prompts are placed by level alone, without a line.
    for (int level = 1; level <= 3; ++level) {
        const MenuLevel& l = p.MenuLevelTable[static_cast<std::size_t>(level - 1)];
        const BiText where{"Menu level " + std::to_string(level) + " password prompt",
                           "Menü seviye " + std::to_string(level) + " şifre ekranı"};
        s.look(l.Line1, Place::in(Designer::MenuDesigner, level), where);
        s.look(l.Line2, Place::in(Designer::MenuDesigner, level), where);
    }
    // Screens run from 0 to 32 inclusive, which is 33 screens, each with 4 sub screens.
    for (int screen = 0; screen <= 32; ++screen) {
        for (int sub = 1; sub <= 4; ++sub) {
            const SubScreen& sc =
                p.RunTimeScreenTable[static_cast<std::size_t>(screen)][static_cast<std::size_t>(sub - 1)];
            const Place place = Place::in(Designer::RunTimeScreens, screen, sub);
            const std::string at = std::to_string(screen) + "." + std::to_string(sub);
            const BiText where{"Screen " + at, "Ekran " + at};
            s.look(sc.Line1, place, where);
            s.look(sc.Line2, place, where);
            // A ladder comment is searched only on the first sub screen of screens 1 to 32; screen
            // 0 has no Scr element.
            if (sub == 1 && screen >= 1) {
                const std::string scr = "Scr" + std::to_string(screen);
                s.look(sc.LadderComment, place, BiText{scr + " ladder comment", scr + " diagram açıklaması"});
            }
            s.look(sc.Comment, place, where + BiText{" comment", " açıklama"});
        }
    }
    // The hits are moved out of the searcher, which is not used again.
    return std::move(s.hits);
}

// -1 means there is no hit to go to.
int nextHit(const std::vector<TextHit>& hits, int current) {
    if (hits.empty()) {
        return -1;
    }
    // A negative current starts at the first hit, and the last hit wraps around. With 3 hits: -1
    // gives 0, 0 gives 1, and 2 gives 0.
    return current < 0 || current + 1 >= static_cast<int>(hits.size()) ? 0 : current + 1;
}

} // namespace ladder
