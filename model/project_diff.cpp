/*
 * Compares two projects block by block and lists each value that differs, with its place and both
 * values worded for a reader in English and Turkish. diffProjects skips blocks whose bytes match,
 * turns the others into JSON with blockToJson, and lets Walker descend both trees in step. Each
 * differing leaf becomes a ProjectDifference whose place comes from where() and whose values come
 * from valueText(), both worked out from the JSON path alone. Contact and coil cells are compared
 * as whole objects, and the ladder differences are finally reordered line by line.
 */
#include "model/project_diff.h"

#include "model/cell_texts.h"
#include "model/operands.h"
#include "model/project_json.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <variant>

namespace ladder {
namespace {

// A JSON path as its steps: member names and 0-based indexes.
using Step = std::variant<std::string, std::size_t>;
using Path = std::vector<Step>;

// Names are joined with dots and indexes are written 0-based in brackets, so the steps
// {TimerTable, 2, TA} give "TimerTable[2].TA". The first name gets no dot because the text is
// still empty.
std::string pathText(const Path& path) {
    std::string s;
    for (const Step& step : path) {
        if (const auto* name = std::get_if<std::string>(&step)) {
            s += (s.empty() ? "" : ".") + *name;
        } else {
            s += "[" + std::to_string(std::get<std::size_t>(step)) + "]";
        }
    }
    return s;
}

// Both helpers answer nothing when the path is too short or the step at i is of the other kind, so
// where() can test a path's shape with plain conditions.
const std::string* nameAt(const Path& path, std::size_t i) {
    return i < path.size() ? std::get_if<std::string>(&path[i]) : nullptr;
}
std::optional<std::size_t> indexAt(const Path& path, std::size_t i) {
    if (i < path.size()) {
        if (const auto* n = std::get_if<std::size_t>(&path[i])) {
            return *n;
        }
    }
    return std::nullopt;
}
// Turns a 0-based index into the 1-based number the editor shows: index 2 gives "3".
std::string one(std::size_t index0) {
    return std::to_string(index0 + 1);
}

// The rest of a path after a record: its field, and an index into the field when it is an array.
BiText fieldText(const Path& path, std::size_t from) {
    // Names get a leading space and indexes become 1-based, so from step 2 of {TimerTable, 2, TA}
    // the text is " TA", and a trailing index 3 adds "[4]".
    std::string s;
    for (std::size_t i = from; i < path.size(); ++i) {
        if (const auto* name = std::get_if<std::string>(&path[i])) {
            s += " " + *name;
        } else {
            s += "[" + one(std::get<std::size_t>(path[i])) + "]";
        }
    }
    return BiText::same(s);
}

// Element prefixes of the one-dimensional tables.
const std::map<std::string, std::string>& tablePrefixes() {
    // Built once on first use. where() looks up the block name here to make names such as Tmr3
    // from TimerTable index 2. SystemFlagTable and the two-dimensional tables are handled by cases
    // of their own.
    static const std::map<std::string, std::string> prefixes = {
        {"TimerTable", "Tmr"},
        {"CounterTable", "Cnt"},
        {"DiscreteInputTable", "DIn"},
        {"DiscreteOutputTable", "DQ"},
        {"AuxiliaryTable", "Aux"},
        {"KeyTable", "Key"},
        {"CounterComparatorTable", "CntCmp"},
        {"FastCounterTable", "FstCnt"},
        {"AnalogInputTable", "AnIn"},
        {"TimerTickTable", "TmrTick"},
        {"AnalogComparatorTable", "AnCmp"},
        {"ConfigurationFlagTable", "CfgFlg"},
        {"PasswordFlagTable", "Pswd"},
        {"NetworkInputTable", "NetIn"},
    };
    return prefixes;
}

// Every ladder place has the same form: the 1-based line first, then the column part.
BiText lineWhere(std::size_t line0, std::string_view en, std::string_view tr) {
    return {"line " + one(line0) + ", " + std::string(en), "satır " + one(line0) + ", " + std::string(tr)};
}

// Tests the block name and the shape of the steps after it in a fixed order, and the first case
// that matches wins. A path that no case takes, or one that does not start with a name, falls back
// to its plain path text.
BiText where(const Path& path) {
    const std::string* block = nameAt(path, 0);
    if (block == nullptr) {
        return BiText::same(pathText(path));
    }
    const auto i1 = indexAt(path, 1);
    const auto i2 = indexAt(path, 2);
    if (*block == "LadderContactGrid" && i1 && i2) {
        return lineWhere(*i2, "contact " + one(*i1), "kontak " + one(*i1));
    }
    if (*block == "LadderLinkGrid" && i1 && i2) {
        return lineWhere(*i2, "link " + one(*i1), "bağlantı " + one(*i1));
    }
    if (*block == "LadderCoilColumn" && i1) {
        return lineWhere(*i1, "coil", "bobin");
    }
    if (*block == "LadderCommentColumn" && i1) {
        return lineWhere(*i1, "comment", "açıklama");
    }
    // The first eight flags have names of their own. From the ninth on, the name is Sys and the
    // number, so index 9 gives Sys10.
    if (*block == "SystemFlagTable" && i1) {
        const std::string name =
            *i1 < 8 ? std::string(systemFlagName(static_cast<std::int32_t>(*i1 + 1))) : "Sys" + one(*i1);
        return BiText::same(name) + fieldText(path, 2);
    }
    if (const auto it = tablePrefixes().find(*block); it != tablePrefixes().end() && i1) {
        return BiText::same(it->second + one(*i1)) + fieldText(path, 2);
    }
    if (*block == "RunTimeScreenTable" && i1 && i2) {
        const std::string* field = nameAt(path, 3);
        BiText f = fieldText(path, 3);
        // Line1 and Line2 become a line number. Any other field follows a comma, so Duration reads
        // ", Duration".
        if (field && *field == "Line1") {
            f = {", line 1", ", satır 1"};
        } else if (field && *field == "Line2") {
            f = {", line 2", ", satır 2"};
        } else {
            f = BiText::same(",") + f;
        }
        if (*i1 == 0) {
            return BiText{"welcome screen, sub screen " + one(*i2),
                          "karşılama ekranı, alt ekran " + one(*i2)} +
                   f;
        }
        return BiText{"screen " + std::to_string(*i1) + ", sub screen " + one(*i2),
                      "ekran " + std::to_string(*i1) + ", alt ekran " + one(*i2)} +
               f;
    }
    if (*block == "MenuDesignTable" && i1 && i2) {
        return BiText{"menu level " + one(*i1) + ", line " + one(*i2) + ",",
                      "menü seviyesi " + one(*i1) + ", satır " + one(*i2) + ","} +
               fieldText(path, 3);
    }
    if (*block == "MenuLevelTable" && i1) {
        return BiText{"menu level " + one(*i1) + ",", "menü seviyesi " + one(*i1) + ","} + fieldText(path, 2);
    }
    if (*block == "StateMachineTable") {
        const std::string* part = nameAt(path, 1);
        const auto m = indexAt(path, 2);
        if (part && m) {
            // Machine index 0 is A, and any other index is B.
            const std::string machine = *m == 0 ? "A" : "B";
            if (*part == "Lines" && indexAt(path, 3)) {
                return BiText{"state machine " + machine + ", line " + one(*indexAt(path, 3)) + ",",
                              "durum makinesi " + machine + ", satır " + one(*indexAt(path, 3)) + ","} +
                       fieldText(path, 4);
            }
            // A note path is InputNotes[m].Field[i] or OutputNotes[m].Field[i], and the element
            // number is i+1. For example, OutputNotes[0].LadderComment[2] reads "SmAQ3
            // LadderComment".
            if ((*part == "InputNotes" || *part == "OutputNotes") && nameAt(path, 3) && indexAt(path, 4)) {
                const auto n = static_cast<std::int32_t>(*indexAt(path, 4) + 1);
                const std::string element = *part == "InputNotes"
                                                ? CoilOperandText(*m == 0 ? kind::SmA : kind::SmB, n)
                                                : "Sm" + machine + "Q" + std::to_string(n);
                return BiText::same(element + " " + *nameAt(path, 3));
            }
            if (*part == "Retentive") {
                return BiText{"state machine " + machine + ", Retentive",
                              "durum makinesi " + machine + ", Retentive"};
            }
        }
    }
    // Alarms and channels are both 1-based: WeeklyAlarmTable[0][3].OnTime reads "RTCWA1 channel 4
    // OnTime".
    if ((*block == "WeeklyAlarmTable" || *block == "YearlyAlarmTable") && i1 && i2) {
        const std::string prefix = *block == "WeeklyAlarmTable" ? "RTCWA" : "RTCYA";
        return BiText{prefix + one(*i1) + " channel " + one(*i2), prefix + one(*i1) + " kanal " + one(*i2)} +
               fieldText(path, 3);
    }
    if (*block == "ModbusSettings") {
        return BiText::same("MODBUS") + fieldText(path, 1);
    }
    return BiText::same(pathText(path));
}

// A missing key, or a value that is not an integer, counts as 0. coilText reads a kind of 0 as an
// empty coil.
std::int32_t intOf(const OrderedJson& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
}

// Kinds that have no operand are named outright. Every other kind takes its operand text followed
// by a mode suffix.
BiText contactText(const OrderedJson& cell) {
    const std::int32_t k = intOf(cell, "Kind");
    const std::int32_t n = intOf(cell, "Number");
    const std::int32_t mode = intOf(cell, "Mode");
    switch (k) {
    case kind::Empty:
        return {"empty", "boş"};
    case kind::Wire:
        return {"wire", "tel"};
    case kind::Inverter:
        return {"inverter", "evirici"};
    default:
        break;
    }
    static const std::array<BiText, 4> modes = {BiText{"", ""}, BiText{" NC", " NC"},
                                                BiText{" rising edge", " yükselen kenar"},
                                                BiText{" falling edge", " düşen kenar"}};
    // Modes 0..3 index the table above, and mode 0 adds nothing. Any other mode is shown by its
    // number, as " mode 7".
    const BiText m = mode >= 0 && mode <= 3 ? modes[static_cast<std::size_t>(mode)]
                                            : BiText::same(" mode " + std::to_string(mode));
    return BiText::same(ContactOperandText(k, n)) + m;
}

BiText coilText(const OrderedJson& cell) {
    const std::int32_t k = intOf(cell, "Kind");
    const std::int32_t n = intOf(cell, "Number");
    if (k == 0) {
        return {"empty", "boş"};
    }
    // An operand that the text lookup cannot name is shown by its raw kind and number, as "?9/3",
    // so the difference still appears.
    std::string name = CoilOperandText(k, n);
    if (name.empty()) {
        name = "?" + std::to_string(k) + "/" + std::to_string(n);
    }
    // The mode goes in brackets only when it has a name.
    const BiText mode = coilModeName(k, intOf(cell, "CoilMode"));
    return mode.empty() ? BiText::same(name) : BiText::same(name + " (") + mode + BiText::same(")");
}

BiText linkText(std::int32_t code) {
    if (code == 0) {
        return {"none", "yok"};
    }
    // Each arm that connects is added in the fixed order left, right, up, down, joined by hyphens:
    // a code that connects left and down reads "left-down". A nonzero code with no arm is shown by
    // its number.
    BiText arms;
    const auto add = [&](bool on, const char* en, const char* tr) {
        if (on) {
            arms += arms.empty() ? BiText{en, tr} : BiText{std::string("-") + en, std::string("-") + tr};
        }
    };
    add(LinkConnectsLeft(code), "left", "sol");
    add(LinkConnectsRight(code), "right", "sağ");
    add(LinkConnectsUp(code), "up", "üst");
    add(LinkConnectsDown(code), "down", "alt");
    return arms.empty() ? BiText::same("code " + std::to_string(code)) : arms;
}

// These are the timer fields that hold a time, and so they are shown in the timer's unit.
bool isTimerValue(const std::string& field) {
    return field == "TA" || field == "TB" || field == "TAMin" || field == "TAMax" || field == "TBMin" ||
           field == "TBMax";
}

// Only contact cells, coil cells, link codes and timer times get a text like the editor's. Every
// other value is its compact JSON, so a text shows with its quotes and a number as plain digits.
BiText valueText(const Path& path, const OrderedJson& v, const Project& owner) {
    const std::string* block = nameAt(path, 0);
    if (block && *block == "LadderContactGrid" && v.is_object()) {
        return contactText(v);
    }
    if (block && *block == "LadderCoilColumn" && v.is_object()) {
        return coilText(v);
    }
    if (block && *block == "LadderLinkGrid" && v.is_number_integer()) {
        return linkText(v.get<std::int32_t>());
    }
    if (block && *block == "TimerTable" && v.is_number_integer()) {
        const auto n = indexAt(path, 1);
        const std::string* field = nameAt(path, 2);
        // The unit is read from the project the value belongs to, so when the unit also changed,
        // each side still shows its own time. The bound check keeps an index from the path inside
        // the table.
        if (n && *n < owner.TimerTable.size() && field && isTimerValue(*field)) {
            const std::int32_t unit = owner.TimerTable[*n].Unit;
            return BiText::same(TimerValueText(unit, v.get<std::int64_t>()) + " ") + unitName(unit);
        }
    }
    return BiText::same(v.dump());
}

// Collects differences while walking two JSON trees in step. The path works as a stack: walk
// pushes a step before each descent and pops it afterwards, so one Path serves the whole walk.
class Walker {
  public:
    Walker(const Project& a, const Project& b) : a_(a), b_(b) {}

    void walk(const OrderedJson& x, const OrderedJson& y, Path& path) {
        // An equal subtree ends the descent at once, so only differing leaves reach add.
        if (x == y) {
            return;
        }
        const std::string* block = nameAt(path, 0);
        // A contact cell (block, column, line) or a coil cell (block, line) is reported as one
        // value even though it is an object. This shows "DIn4 NC" instead of Kind and Number on
        // separate lines.
        const bool cell = block && ((*block == "LadderContactGrid" && path.size() == 3) ||
                                    (*block == "LadderCoilColumn" && path.size() == 2));
        if (!cell && x.is_object() && y.is_object()) {
            // Keys are taken from x, and a key that y lacks is reported against null. Both trees
            // come from blockToJson for the same block index, and their shape depends only on that
            // index.
            for (const auto& [key, value] : x.items()) {
                const auto other = y.find(key);
                path.emplace_back(key);
                if (other == y.end()) {
                    add(path, value, OrderedJson());
                } else {
                    walk(value, *other, path);
                }
                path.pop_back();
            }
            return;
        }
        // Arrays of unequal length, or values of different JSON types, fall through to add and are
        // reported whole.
        if (!cell && x.is_array() && y.is_array() && x.size() == y.size()) {
            for (std::size_t i = 0; i < x.size(); ++i) {
                path.emplace_back(i);
                walk(x[i], y[i], path);
                path.pop_back();
            }
            return;
        }
        add(path, x, y);
    }

    std::vector<ProjectDifference> result;

  private:
    void add(const Path& path, const OrderedJson& x, const OrderedJson& y) {
        // Each side's value is rendered against its own project, because the timer unit lookup
        // reads from that project.
        result.push_back({pathText(path), where(path), valueText(path, x, a_), valueText(path, y, b_)});
    }
    const Project& a_;
    const Project& b_;
};

} // namespace

std::vector<ProjectDifference> diffProjects(const Project& a, const Project& b) {
    Walker walker(a, b);
    for (const BlockInfo& info : blockIndex()) {
        if (info.index == block::FileVersion || info.index == block::DeviceCode) {
            continue; // how the project was stored, not what it holds
        }
        const auto x = blockBytes(a, info.index);
        const auto y = blockBytes(b, info.index);
        if (std::equal(x.begin(), x.end(), y.begin(), y.end())) {
            continue; // the common case, and the JSON of a large block is not cheap
        }
        // The block name is always the first step, which where() and the ladder sort below both
        // dispatch on.
        Path path{std::string(info.name)};
        walker.walk(blockToJson(a, info.index), blockToJson(b, info.index), path);
    }
    // The ladder blocks lie column by column; a reader goes line by line, left to right.
    const auto ladderKey = [](const ProjectDifference& d) -> std::optional<std::pair<std::size_t, int>> {
        static const std::array<std::pair<std::string_view, int>, 4> blocks = {{{"LadderContactGrid[", 0},
                                                                                {"LadderLinkGrid[", 1},
                                                                                {"LadderCoilColumn[", 2},
                                                                                {"LadderCommentColumn[", 3}}};
        for (const auto& [prefix, order] : blocks) {
            if (d.path.rfind(prefix, 0) != 0) {
                continue;
            }
            std::size_t column = 0, line = 0;
            const std::string rest = d.path.substr(prefix.size());
            if (order < 2) {
                std::sscanf(rest.c_str(), "%zu][%zu]", &column, &line);
                return std::pair{line, static_cast<int>(2 * column + static_cast<std::size_t>(order))};
            }
            std::sscanf(rest.c_str(), "%zu]", &line);
            return std::pair{line, 100 + order};
        }
        return std::nullopt;
    };
    auto& r = walker.result;
    // The ladder blocks are 6 to 9, next to each other in block order, so their differences form
    // one run. Only that run is sorted, and stable_sort keeps the walk's order among equal keys.
    const auto first = std::find_if(r.begin(), r.end(),
                                    [&](const ProjectDifference& d) { return ladderKey(d).has_value(); });
    const auto last =
        std::find_if(first, r.end(), [&](const ProjectDifference& d) { return !ladderKey(d).has_value(); });
    std::stable_sort(first, last, [&](const ProjectDifference& l, const ProjectDifference& r2) {
        return *ladderKey(l) < *ladderKey(r2);
    });
    return std::move(walker.result);
}

BiText differenceLine(const ProjectDifference& d, const BiText& labelA, const BiText& labelB) {
    return d.where + BiText::same(": ") + labelA + BiText::same(" ") + d.a + BiText::same(", ") + labelB +
           BiText::same(" ") + d.b;
}

} // namespace ladder
