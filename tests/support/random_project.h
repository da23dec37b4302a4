/*
 * Builds a random Project from a seed: make() starts from makeNewProject(), ladder() fills the
 * contact, coil and link cells, then tables() overwrites table fields, each drawn within a fixed
 * range. Every value comes from the one mt19937 through in(), so adding, removing or reordering
 * any single draw shifts every value after it for the same seed. used_ holds the coil targets
 * handed out so far and is cleared at the start of ladder(), so each make() starts afresh.
 */
#pragma once
// Random projects that pass the syntax check, with every table field inside the range its editor
// allows: rungs of contacts with parallel branches and short side branches, each coil target used
// once, and tables filled at random.

#include "model/new_project.h"
#include "model/operands.h"

#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace ladder::testing {

class RandomProject {
  public:
    explicit RandomProject(std::uint32_t seed) : rng_(seed) {}

    std::unique_ptr<Project> make() {
        auto p = makeNewProject();
        ladder(*p);
        tables(*p);
        return p;
    }

  private:
    // Both bounds are inclusive, so in(0, 1) gives 0 or 1; std::uniform_int_distribution's mapping
    // is left to the standard library, so one seed may give different projects under different
    // libraries.
    int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // chance(30) holds when the draw from 1..100 is 30 or less.
    bool chance(int percent) { return in(1, 100) <= percent; }

    // Wire and Inverter carry zeros in the other two fields; every other kind gets a number from 1
    // to contactNumberMax of that kind and a third field from 0..3, or only 0..1 for Pswd, CfgFlg,
    // RTCWA and RTCYA.
    ContactCell randomContact() {
        static const std::vector<std::int32_t> kinds = {
            kind::Wire,   kind::Inverter, kind::DIn,  kind::DQ,     kind::Aux,    kind::Tmr,    kind::Cnt,
            kind::DInFlt, kind::SmA,      kind::SmB,  kind::Key,    kind::KeyFlt, kind::CntCmp, kind::FstCnt,
            kind::Sys,    kind::AnCmp,    kind::Pswd, kind::CfgFlg, kind::RTCWA,  kind::RTCYA,  kind::NetIn};
        const std::int32_t k = kinds[static_cast<std::size_t>(in(0, static_cast<int>(kinds.size()) - 1))];
        if (k == kind::Wire || k == kind::Inverter) {
            return {k, 0, 0};
        }
        const bool edges = k != kind::Pswd && k != kind::CfgFlg && k != kind::RTCWA && k != kind::RTCYA;
        return {k, in(1, contactNumberMax(k)), in(0, edges ? 3 : 1)};
    }

    // A coil target not used before.
    CoilCell randomCoil() {
        static const std::vector<std::int32_t> kinds = {kind::DQ,  kind::Aux, kind::Tmr, kind::Cnt,
                                                        kind::Scr, kind::SmA, kind::SmB, kind::TmrTick};
        // Up to 20 random tries. The key kept in used_ holds the mode only for Tmr and Cnt, so for
        // other kinds the same kind and number clash whatever the mode, while Tmr 3 in mode 1 and
        // in mode 2 are two targets.
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::int32_t k = kinds[static_cast<std::size_t>(in(0, static_cast<int>(kinds.size()) - 1))];
            const int max = k == kind::TmrTick ? 2 : coilNumberMax(k);
            const std::int32_t n = in(1, max);
            const bool selector = k == kind::Tmr || k == kind::Cnt;
            const bool setReset = k == kind::DQ || k == kind::Aux || k == kind::Scr;
            const std::int32_t mode = selector ? in(0, 2) : setReset ? in(0, 5) : 0;
            if (used_.insert({k, n, selector ? mode : 0}).second) {
                return {k, n, mode};
            }
        }
        // There are more coil targets than lines: take the first one left.
        for (const std::int32_t k : kinds) {
            const int max = k == kind::TmrTick ? 2 : coilNumberMax(k);
            for (std::int32_t n = 1; n <= max; ++n) {
                // The scan goes kind by kind in list order with mode 0, taking the lowest free
                // number of the first kind that has one.
                if (used_.insert({k, n, 0}).second) {
                    return {k, n, 0};
                }
            }
        }
        // Reached only when every key {k, n, 0} is already taken; a coil of kind 0 counts as no
        // coil when ladder() decides whether column 5 links right.
        return {0, 0, 0};
    }

    // Searches codes 0 through 11 for the one whose four LinkConnects tests match the wanted sides
    // exactly; -1 when none matches.
    static std::int32_t linkCode(bool l, bool r, bool u, bool d) {
        for (std::int32_t k = 0; k <= 11; ++k) {
            if (LinkConnectsLeft(k) == l && LinkConnectsRight(k) == r && LinkConnectsUp(k) == u &&
                LinkConnectsDown(k) == d) {
                return k;
            }
        }
        return -1;
    }

    // Three passes: choose each line's shape, fill contacts and coils while marking vertical joins
    // in up and down, then write every link code; all marks must exist before any code is written,
    // since a line's codes depend on marks set from its neighbours.
    void ladder(Project& p) {
        used_.clear();
        // Per line: how many contact columns are filled (0 none, 5 a full rung with its coil).
        std::vector<int> filled(kLadderLines + 1, 0);
        std::vector<std::array<bool, 6>> up(kLadderLines + 2), down(kLadderLines + 2);
        for (int r = 1; r <= kLadderLines; ++r) {
            // A draw of 0..4 makes a full rung; 5 or 6 makes a side branch of 1..4 contacts only
            // under a full rung; otherwise the line stays empty. A side branch is never under
            // another side branch, since the line above must be full.
            const int shape = in(0, 9);
            if (shape < 5) {
                filled[static_cast<std::size_t>(r)] = 5;
            } else if (shape < 7 && r > 1 && filled[static_cast<std::size_t>(r - 1)] == 5) {
                filled[static_cast<std::size_t>(r)] = in(1, 4); // a side branch joining the rung above
            }
        }
        for (int r = 1; r <= kLadderLines; ++r) {
            const int f = filled[static_cast<std::size_t>(r)];
            if (f == 0) {
                continue;
            }
            for (int c = 1; c <= f; ++c) {
                contactCell(p, c, r) = randomContact();
            }
            if (f == 5) {
                coilCell(p, r) = randomCoil();
            }
            if (f < 5) {
                // The side branch ends in a corner up into the rung above.
                up[static_cast<std::size_t>(r)][static_cast<std::size_t>(f)] = true;
                down[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(f)] = true;
            } else if (r < kLadderLines && filled[static_cast<std::size_t>(r + 1)] == 5 && chance(30)) {
                const int c = in(1, 5);
                down[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
                up[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)] = true;
            }
        }
        for (int r = 1; r <= kLadderLines; ++r) {
            const int f = filled[static_cast<std::size_t>(r)];
            for (int c = 1; c <= f; ++c) {
                // Example: a side branch with f = 2 gives column 1 left and right, and column 2
                // left and up only.
                const bool right = c < f || (c == 5 && coilCell(p, r).Kind != 0);
                linkCell(p, c, r) =
                    linkCode(true, right, up[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)],
                             down[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            }
        }
    }

    // A string of 0..max characters, each picked from the fixed alphabet of ASCII characters, a
    // tab and some bytes above 0x7F.
    std::string letters(int max) {
        static const std::string alphabet = std::string("ABCXYZabcxyz0129 .:-/%\t") +
                                            "\xB0\xC7\xD0\xD6\xDC\xDD\xDE\xE7"
                                            "\xF0\xF6\xFC\xFD\xFE";
        std::string s;
        const int n = in(0, max);
        for (int i = 0; i < n; ++i) {
            s += alphabet[static_cast<std::size_t>(in(0, static_cast<int>(alphabet.size()) - 1))];
        }
        return s;
    }
    std::string hexPassword() {
        std::string s;
        for (int i = 0; i < 4; ++i) {
            s += "0123456789ABCDEF"[in(0, 15)];
        }
        return s;
    }

    // Each loop overwrites only the fields it names; other fields keep the values makeNewProject()
    // gave them.
    void tables(Project& p) {
        for (auto& d : p.DiscreteInputTable) {
            d.FilterOn = static_cast<std::uint8_t>(in(0, 250));
            d.FilterOff = static_cast<std::uint8_t>(in(0, 250));
        }
        for (auto& k : p.KeyTable) {
            k.FilterOn = static_cast<std::uint8_t>(in(0, 250));
            k.FilterOff = static_cast<std::uint8_t>(in(0, 250));
        }
        for (auto& t : p.TimerTable) {
            // Aggregate assignment replaces the whole record, so the last four members are copied
            // back from t; the values must follow the record's member order.
            t = {in(0, 11),       in(0, 1),     in(0, 8),     in(0, 65535), in(0, 65535),
                 in(0, 65535),    in(0, 65535), in(0, 65535), in(0, 65535), t.ShowLadderComment,
                 t.LadderComment, t.Comment,    t.padding};
        }
        for (auto& c : p.CounterTable) {
            c.Direction = in(0, 1);
            c.Retentive = in(0, 1);
            c.Preset = in(0, 65535);
            c.MinSet = in(0, 65535);
            c.MaxSet = in(0, 65535);
        }
        for (auto& c : p.CounterComparatorTable) {
            c.ParamAKind = in(0, 2);
            c.ParamANo = in(1, 32);
            c.Offset = in(-9999, 9999);
            c.Operator = in(0, 5);
            c.ParamBKind = in(0, 2);
            c.ParamBNo = in(1, 32);
            c.Preset = in(0, 65535);
            c.MinSet = in(0, 65535);
            c.MaxSet = in(0, 65535);
        }
        for (auto& f : p.FastCounterTable) {
            f.Preset = in(1, 250);
        }
        for (auto& a : p.AuxiliaryTable) {
            a.Retentive = in(0, 1);
        }
        for (auto& c : p.ConfigurationFlagTable) {
            c.PowerOnValue = in(0, 1);
        }
        // One LCD format for every analog value, so that the comparators agree.
        const int format = in(0, 2);
        for (auto& a : p.AnalogInputTable) {
            a.ZeroVoltValue = in(-999, 1000);
            a.TenVoltValue = in(-999, 1000);
            a.Samples = in(0, 4);
            a.LcdFormat = format;
        }
        for (auto& a : p.AnalogComparatorTable) {
            // Format 0 draws the kind from 0..2, formats 1 and 2 leave kind 0 out; the number's
            // range follows the kind: 1..2 for kind 0, 1..4 for kind 1, 1..16 for kind 2.
            a.ParamAKind = format == 0 ? in(0, 2) : in(1, 2);
            a.ParamANo = in(1, a.ParamAKind == 0 ? 2 : a.ParamAKind == 1 ? 4 : 16);
            a.Operator = in(0, 7);
            a.ParamBKind = format == 0 ? in(0, 2) : in(1, 2);
            a.ParamBNo = in(1, a.ParamBKind == 0 ? 2 : a.ParamBKind == 1 ? 4 : 16);
            a.HysteresisNo = in(1, 16);
            a.FilterOn = in(0, 250);
            a.FilterOff = in(0, 250);
            a.Preset = in(-999, 1000);
            a.MinSet = in(-999, 1000);
            a.MaxSet = in(-999, 1000);
            a.PresetLcdFormat = format;
            a.Hysteresis = in(0, 250);
            a.HysteresisMinSet = in(0, 65535);
            a.HysteresisMaxSet = in(0, 65535);
            a.HysteresisLcdFormat = format;
        }
        for (auto& machine : p.StateMachineTable.Lines) {
            for (StateLine& s : machine) {
                s.C1Source = in(0, 17);
                s.C1Status = in(0, 3);
                s.C1Next = in(1, 48);
                s.C2Source = in(0, 17);
                s.C2Status = in(0, 3);
                s.C2Next = in(1, 48);
                for (auto& q : s.Outputs) {
                    q = in(0, 1); // ON and PLS pack alike; PLS is not read back
                }
                s.TSet = in(0, 65535);
                s.Unit = in(0, 8);
                s.TMin = in(0, 65535);
                s.TMax = in(0, 65535);
            }
        }
        p.StateMachineTable.Retentive = {in(0, 1), in(0, 1)};
        // Screens 0 through 32; screen 0 gets only Active, its two lines, Duration and Loops, the
        // others also a position, backlight and parameter.
        for (std::size_t s = 0; s <= 32; ++s) {
            for (SubScreen& sub : p.RunTimeScreenTable[s]) {
                sub.Active = in(0, 1);
                sub.Line1.assignBytes(letters(16));
                sub.Line2.assignBytes(letters(16));
                sub.Duration = in(1, 240);
                sub.Loops = in(1, 250);
                if (s > 0) {
                    sub.Col = in(1, 16);
                    sub.Row = in(1, 2);
                    sub.Backlight = in(0, 3);
                    sub.ParamKind = in(0, 20);
                    sub.ParamNo = in(1, 32);
                }
            }
        }
        p.ScreenSettings = {in(2, 20), in(2, 20), in(0, 2)};
        for (auto& level : p.MenuDesignTable) {
            const int length = in(0, 32);
            for (int n = 0; n < 32; ++n) {
                MenuLine& m = level[static_cast<std::size_t>(n)];
                m.EndMark = n >= length ? 1 : 0;
                m.Line1.assignBytes(letters(16));
                m.Line2.assignBytes(letters(16));
                m.Col = in(1, 16);
                m.Row = in(1, 2);
                m.ParamKind = in(0, 11);
                m.ParamNo = in(1, 32);
            }
        }
        for (MenuLevel& l : p.MenuLevelTable) {
            l.Line1.assignBytes(letters(16));
            l.Line2.assignBytes(letters(16));
            l.Col = in(1, 16);
            l.Row = in(1, 2);
            l.PasswordActive = in(0, 1);
            l.Password.assignBytes(hexPassword());
        }
        for (auto& f : p.PasswordFlagTable) {
            f.Password.assignBytes(hexPassword());
        }
        for (auto& alarm : p.WeeklyAlarmTable) {
            for (WeeklyAlarmChannel& w : alarm) {
                w.LcdProg = in(0, 1);
                w.OnEnabled = in(0, 1);
                w.OnTime = in(0, 1439);
                w.OffEnabled = in(0, 1);
                w.OffTime = in(0, 1439);
                for (auto& d : w.Days) {
                    d = in(0, 1);
                }
            }
        }
        for (auto& alarm : p.YearlyAlarmTable) {
            // Only channel 0 of each yearly alarm is filled; a date part set to 0 costs one draw,
            // a non-zero one costs two.
            YearlyAlarmChannel& y = alarm[0];
            y.LcdProg = in(0, 1);
            y.OnDay = chance(30) ? 0 : in(1, 31);
            y.OnMonth = chance(30) ? 0 : in(1, 12);
            y.OnYear = chance(30) ? 0 : in(1, 91);
            y.OffDay = chance(30) ? 0 : in(1, 31);
            y.OffMonth = chance(30) ? 0 : in(1, 12);
            y.OffYear = chance(30) ? 0 : in(1, 91);
        }
        p.TimeZoneSelection = in(0, 4);
        p.DaylightSavingSelection = in(0, 1);
        p.ModbusSettings = {in(1, 255), in(0, 2), in(0, 3), in(0, 1), in(0, 1), in(0, 250)};
    }

    std::mt19937 rng_;
    // Coil targets handed out by the current ladder(), as kind, number and (for Tmr and Cnt only)
    // mode.
    std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> used_;
};

} // namespace ladder::testing
